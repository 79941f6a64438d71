// The single-instance lock on Windows: a named mutex in the session's Local
// namespace whose name is made from the executable's canonical path. The
// system drops the mutex when its last handle goes, a crashed process's too.

#include "core/system/InstanceLock.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <cstdio>
#include <filesystem>

namespace kumoza {
namespace {

// The canonical path in lower case (Windows names ignore case), as UTF-16
// bytes. The executable path comes as UTF-8.
std::string CanonicalPathBytes(const std::string& path) {
  std::filesystem::path native(std::u8string(path.begin(), path.end()));
  std::error_code error;
  auto canonical = std::filesystem::canonical(native, error);
  std::wstring wide = (error ? native : canonical).make_preferred().wstring();
  if (!wide.empty()) ::CharLowerBuffW(wide.data(), static_cast<DWORD>(wide.size()));
  return std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * sizeof(wchar_t));
}

}  // namespace

std::string InstanceLockPath(const std::string& executablePath) {
  char name[64];
  std::snprintf(name, sizeof name, "Local\\kumoza-%016llx",
                static_cast<unsigned long long>(PathHash(CanonicalPathBytes(executablePath))));
  return name;
}

InstanceLock AcquireInstanceLock(const std::string& executablePath) {
  const std::string name = InstanceLockPath(executablePath);
  const std::wstring wide(name.begin(), name.end());  // the name is plain ASCII
  HANDLE mutex = ::CreateMutexW(nullptr, TRUE, wide.c_str());
  if (mutex == nullptr) return {InstanceLockResult::Unavailable, -1};
  if (::GetLastError() == ERROR_ALREADY_EXISTS) {
    ::CloseHandle(mutex);
    return {InstanceLockResult::AlreadyRunning, -1};
  }
  // Windows keeps handle values within 32 bits, so the handle fits the int.
  return {InstanceLockResult::Acquired, static_cast<int>(::HandleToLong(mutex))};
}

void ReleaseInstanceLock(int handle) {
  if (handle < 0) return;
  HANDLE mutex = ::LongToHandle(handle);
  ::ReleaseMutex(mutex);
  ::CloseHandle(mutex);
}

}  // namespace kumoza
