// The single-instance lock on Linux: an advisory flock on a file in the
// user's runtime folder.
#include "core/system/InstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace kumoza {

namespace {

// Links to the executable resolve to one path and so to one lock. If resolving fails, the path is
// used as given.
std::string CanonicalPath(const std::string& path) {
  std::error_code error;
  auto canonical = std::filesystem::canonical(path, error);
  return error ? path : canonical.string();
}

}  // namespace

std::string InstanceLockPath(const std::string& executablePath) {
  char name[64];
  // The longest name is 7 + 10 + 1 + 16 + 5 = 39 characters, which fits the buffer with its end
  // mark.
  std::snprintf(name, sizeof name, "kumoza-%u-%016llx.lock", static_cast<unsigned>(getuid()),
                static_cast<unsigned long long>(PathHash(CanonicalPath(executablePath))));
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string folder = runtime && *runtime ? runtime : "/tmp";
  return folder + "/" + name;
}

InstanceLock AcquireInstanceLock(const std::string& executablePath) {
  const std::string path = InstanceLockPath(executablePath);
  // O_NOFOLLOW refuses a link at this name, which ends as Unavailable.
  int handle = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (handle < 0) return {InstanceLockResult::Unavailable, -1};
  if (::flock(handle, LOCK_EX | LOCK_NB) != 0) {
    // errno is read before close can change it; EWOULDBLOCK alone means another holder.
    const bool held = errno == EWOULDBLOCK;
    ::close(handle);
    return {held ? InstanceLockResult::AlreadyRunning : InstanceLockResult::Unavailable, -1};
  }
  return {InstanceLockResult::Acquired, handle};
}

// A handle of -1 from a failed acquire does nothing. The lock file itself stays in place.
void ReleaseInstanceLock(int handle) {
  if (handle < 0) return;
  ::flock(handle, LOCK_UN);
  ::close(handle);
}

}  // namespace kumoza
