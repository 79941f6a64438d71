#pragma once

#include <string>

namespace kumoza {

// The single-instance rule: one running program per executable path. The
// lock is an advisory lock on a file in the user's runtime folder whose name
// is made from the executable's canonical path; the system drops it when the
// process ends, so a crash leaves no stale lock.

enum class InstanceLockResult {
  Acquired,        // this process is the instance; the handle holds the lock
  AlreadyRunning,  // another process of the same executable holds it
  Unavailable,     // no lock could be made; the program runs without one
};

struct InstanceLock {
  InstanceLockResult result = InstanceLockResult::Unavailable;
  int handle = -1;
};

// The lock file of an executable path.
std::string InstanceLockPath(const std::string& executablePath);
InstanceLock AcquireInstanceLock(const std::string& executablePath);
// Releases a held lock and closes its handle.
void ReleaseInstanceLock(int handle);

}  // namespace kumoza
