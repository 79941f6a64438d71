/*
 * Forks to run test code in a separate process, gathers its pipe output and exit code in the
 * parent, and offers a preparation step that gives up root.
 */
#include "support/ChildProcess.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string_view>

namespace kumoza::test {

ChildResult RunInChild(const std::function<int()>& prepare, const std::function<int(int fd)>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return {};
  pid_t pid = ::fork();
  if (pid < 0) return {};
  if (pid == 0) {
    ::close(pipeFds[0]);
    int code = prepare();
    if (code == 0) code = body(pipeFds[1]);
    ::close(pipeFds[1]);
    ::_exit(code);
  }
  ::close(pipeFds[1]);
  // Read to end of file before waiting: a child blocked on a full pipe could not exit, and waitpid
  // would never return.
  ChildResult result;
  char buffer[4096];
  ssize_t n;
  while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) result.output.append(buffer, static_cast<std::size_t>(n));
  ::close(pipeFds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
  return result;
}

int BecomeNobody() {
  if (::geteuid() != 0) return 0;  // already not root
  // The user id goes last, because changing groups needs the root rights that setuid gives up.
  if (::setgroups(0, nullptr) != 0 || ::setgid(NobodyId) != 0 || ::setuid(NobodyId) != 0) return ChildCannotDropPrivileges;
  return ::geteuid() == NobodyId ? 0 : ChildCannotDropPrivileges;
}

void WriteToFd(int fd, const std::string& text) {
  std::string_view rest = text;
  while (!rest.empty()) {
    ssize_t n = ::write(fd, rest.data(), rest.size());
    if (n <= 0) return;
    rest.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace kumoza::test
