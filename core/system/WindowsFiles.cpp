// The file calls of FileSystem.h on Windows. Paths are UTF-8, as on Linux;
// they are turned into UTF-16 for the system's wide calls, so Japanese names
// work whatever the machine's ANSI code page is.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
// windows.h names one of its own calls ReplaceFile; the one here is FileSystem.h's.
#undef ReplaceFile

#include <algorithm>
#include <utility>

#include "core/system/FileSystem.h"
#include "core/formats/TextFile.h"

namespace kumoza {
namespace {

HANDLE Handle(std::intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }
std::intptr_t Stored(HANDLE handle) { return reinterpret_cast<std::intptr_t>(handle); }

// Invalid UTF-8 gives an empty name, which no call accepts.
std::wstring Wide(const std::string& path) {
  if (path.empty()) return std::wstring();
  const int size = static_cast<int>(path.size());
  int n = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, nullptr, 0);
  if (n <= 0) return std::wstring();
  std::wstring wide(static_cast<std::size_t>(n), L'\0');
  ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), size, wide.data(), n);
  return wide;
}

FileFailure FailureOf(DWORD error) {
  switch (error) {
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
      return FileFailure::AlreadyExists;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileFailure::NotAllowed;
    case ERROR_WRITE_PROTECT:
      return FileFailure::ReadOnlyDrive;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return FileFailure::DiskFull;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return FileFailure::NoFolder;
    default:
      return FileFailure::Other;
  }
}

}  // namespace

bool FileHandle::Close() { return !IsOpen() || ::CloseHandle(Handle(Release())) != 0; }

// ------------------------------------------------------------ reading

InputFile::InputFile(const std::string& path) {
  const std::wstring name = Wide(path);
  if (name.empty()) return;
  // A folder does not open without FILE_FLAG_BACKUP_SEMANTICS; a device or a
  // pipe opens but is not a disk file, and is refused.
  HANDLE file = ::CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return;
  if (::GetFileType(file) != FILE_TYPE_DISK) {
    ::CloseHandle(file);
    return;
  }
  handle_ = FileHandle(Stored(file));
}

std::ptrdiff_t InputFile::Read(char* data, std::size_t size) {
  if (!IsOpen()) return -1;
  DWORD read = 0;
  const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  if (!::ReadFile(Handle(handle_.Value()), data, asked, &read, nullptr)) return -1;
  return static_cast<std::ptrdiff_t>(read);
}

bool InputFile::Rewind() {
  LARGE_INTEGER start{};
  return IsOpen() && ::SetFilePointerEx(Handle(handle_.Value()), start, nullptr, FILE_BEGIN);
}

// ------------------------------------------------------------ writing

OutputFile OutputFile::CreateNew(const std::string& path, Failure& failure) {
  OutputFile file;
  const std::wstring name = Wide(path);
  HANDLE handle = name.empty() ? INVALID_HANDLE_VALUE
                               : ::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle != INVALID_HANDLE_VALUE) {
    file.handle_ = FileHandle(Stored(handle));
    failure = Failure::None;
    return file;
  }
  failure = name.empty() ? Failure::Other : FailureOf(::GetLastError());
  return file;
}

bool OutputFile::Write(std::string_view bytes) {
  if (!IsOpen()) return false;
  while (!bytes.empty()) {
    DWORD written = 0;
    const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
    if (!::WriteFile(Handle(handle_.Value()), bytes.data(), chunk, &written, nullptr) || written == 0) {
      failure_ = FailureOf(::GetLastError());
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

// Windows keeps no permission bits: a file's rights come from its folder's
// access list, and the read-only mark of a replaced file stops the save before
// it starts (FactsOf reports it not writable).
bool OutputFile::SetPermissions(unsigned) { return IsOpen(); }

bool OutputFile::FlushAndClose() {
  if (!IsOpen()) return false;
  bool ok = ::FlushFileBuffers(Handle(handle_.Value())) != 0;
  if (!ok) failure_ = FailureOf(::GetLastError());
  if (!handle_.Close() && ok) {
    failure_ = FailureOf(::GetLastError());
    ok = false;
  }
  return ok;
}

// ------------------------------------------------------------ names

FileFacts FactsOf(const std::string& path) {
  FileFacts facts;
  const std::wstring name = Wide(path);
  WIN32_FILE_ATTRIBUTE_DATA info{};
  if (name.empty() || !::GetFileAttributesExW(name.c_str(), GetFileExInfoStandard, &info)) return facts;
  facts.exists = true;
  facts.regular = (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
  facts.writable = (info.dwFileAttributes & FILE_ATTRIBUTE_READONLY) == 0;
  return facts;
}

bool PathExists(const std::string& path) {
  const std::wstring name = Wide(path);
  return !name.empty() && ::GetFileAttributesW(name.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Links on Windows need rights a teacher's account seldom has; a path is taken
// as it is, and the rename replaces a link itself.
std::string FollowLinks(const std::string& path) { return path; }

// NTFS and FAT32 allow 255 UTF-16 units in a name; a UTF-8 name never has
// fewer bytes than UTF-16 units, so 255 bytes always fit.
std::size_t LongestFileName(const std::string&) { return 255; }

FileFailure ReplaceFile(const std::string& from, const std::string& to) {
  const std::wstring source = Wide(from), target = Wide(to);
  if (source.empty() || target.empty()) return FileFailure::Other;
  return ::MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0
             ? FileFailure::None
             : FailureOf(::GetLastError());
}

void RemoveFile(const std::string& path) {
  const std::wstring name = Wide(path);
  if (!name.empty()) ::DeleteFileW(name.c_str());
}

// Windows gives large allocations large pages only with a special right; the
// roster table does without.
void AdviseHugePages(const void*, std::size_t) {}

}  // namespace kumoza
