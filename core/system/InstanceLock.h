#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kumoza {

// The single-instance rule: one running program per executable path. The
// lock's name is made from the executable's canonical path: on Linux an
// advisory lock on a file of that name in the user's runtime folder
// (PosixInstanceLock.cpp), on Windows a named mutex (WindowsInstanceLock.cpp).
// The system drops either when the process ends, so a crash leaves no stale lock.

enum class InstanceLockResult {
  Acquired,        // this process is the instance; the handle holds the lock
  AlreadyRunning,  // another process of the same executable holds it
  Unavailable,     // no lock could be made; the program runs without one
};

struct InstanceLock {
  InstanceLockResult result = InstanceLockResult::Unavailable;
  int handle = -1;
};

// The lock of an executable path (UTF-8): its file, or on Windows its mutex name.
std::string InstanceLockPath(const std::string& executablePath);
InstanceLock AcquireInstanceLock(const std::string& executablePath);
// Releases a held lock and closes its handle.
void ReleaseInstanceLock(int handle);

// The hash both systems make the lock's name from.
std::uint64_t PathHash(std::string_view canonicalPath);

}  // namespace kumoza
