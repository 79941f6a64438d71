#pragma once

#include <functional>
#include <string>

namespace kumoza::test {

// Exit codes of a child that could not set itself up.
inline constexpr int ChildCannotPrepare = 90;
inline constexpr int ChildCannotDropPrivileges = 91;

struct ChildResult {
  int exitCode = -1;    // -1 when the child did not exit normally
  std::string output;   // what the child wrote to its pipe
};

// Runs `body` in a child process prepared by `prepare` (which returns 0 or
// one of the codes above) and returns its exit code and what it wrote to the
// descriptor it was given. The child ends with _exit: no test-framework
// state of the parent is touched twice.
ChildResult RunInChild(const std::function<int()>& prepare, const std::function<int(int fd)>& body);

// A child preparation: run as the unprivileged user "nobody" (uid and gid
// 65534), so that permission bits bind as they do for a teacher.
int BecomeNobody();
inline constexpr unsigned NobodyId = 65534;

// Writes the whole text to a descriptor (the child's pipe).
void WriteToFd(int fd, const std::string& text);

}  // namespace kumoza::test
