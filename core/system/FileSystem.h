#pragma once

// The few calls to the operating system's files that the readers and the
// save helper need. Each system has one source file implementing them
// (PosixFiles.cpp here); nothing else in the program calls the system's file
// functions directly.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace kumoza {

// An open file of the system (a descriptor on POSIX, a HANDLE on Windows),
// closed when it goes; moved, never copied.
class FileHandle {
 public:
  FileHandle() = default;
  explicit FileHandle(std::intptr_t value) : value_(value) {}
  ~FileHandle() { Close(); }
  FileHandle(FileHandle&& other) noexcept : value_(other.Release()) {}
  FileHandle& operator=(FileHandle&& other) noexcept {
    if (this != &other) {
      Close();
      value_ = other.Release();
    }
    return *this;
  }
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;

  bool IsOpen() const { return value_ != None; }
  std::intptr_t Value() const { return value_; }
  // Closes the file now; false when the system reported a failure.
  bool Close();

 private:
  std::intptr_t Release() { return std::exchange(value_, None); }

  static constexpr std::intptr_t None = -1;
  std::intptr_t value_ = None;
};

// A file opened for reading. Only regular files are opened: a named pipe or a
// device is refused without waiting for anything to be written to it.
class InputFile {
 public:
  InputFile() = default;
  explicit InputFile(const std::string& path);

  bool IsOpen() const { return handle_.IsOpen(); }
  // Up to `size` bytes; 0 at the end of the file, -1 when reading fails.
  std::ptrdiff_t Read(char* data, std::size_t size);
  // Back to the first byte.
  bool Rewind();

 private:
  FileHandle handle_;
};

// Why the system refused to create, write or rename a file, in the few kinds
// a teacher is told apart.
enum class FileFailure {
  None,
  AlreadyExists,  // a file of that name is there already
  NotAllowed,     // the user may not (permission, a read-only or locked file)
  ReadOnlyDrive,  // the whole file system is mounted read-only
  DiskFull,       // no room left on the disk or in the user's quota
  NoFolder,       // the folder of the path is not there
  Other,
};

// A file being written. Closing it (or destroying it) releases the handle.
class OutputFile {
 public:
  using Failure = FileFailure;

  OutputFile() = default;

  // A new file that must not exist yet, readable and writable as the user's
  // defaults allow.
  static OutputFile CreateNew(const std::string& path, Failure& failure);

  bool IsOpen() const { return handle_.IsOpen(); }
  bool Write(std::string_view bytes);
  // Gives the file the permission bits of the file it replaces.
  bool SetPermissions(unsigned permissions);
  // Writes everything through to the disk and closes; false when any of it failed.
  bool FlushAndClose();
  // Closes without waiting for the disk, for a file that only matters while
  // the program runs; false when the system reported a failure.
  bool Close() { return handle_.Close(); }
  // Why the last Write or FlushAndClose failed.
  Failure LastFailure() const { return failure_; }

 private:
  FileHandle handle_;
  Failure failure_ = Failure::None;
};

// What the system says about a path, links followed.
struct FileFacts {
  bool exists = false;
  bool regular = false;   // a plain file (not a folder, pipe or device)
  bool writable = false;  // this user may write to it
  unsigned permissions = 0;
};
FileFacts FactsOf(const std::string& path);

// True when something (of any kind) is there under that name.
bool PathExists(const std::string& path);

// The file a path finally names: symbolic links are followed, also to a file
// that does not exist yet. A path that is no link comes back unchanged.
std::string FollowLinks(const std::string& path);

// The longest file name, in bytes, that the file system of `folder` accepts.
std::size_t LongestFileName(const std::string& folder);

// Renames `from` over `to` in one step; FileFailure::None when done.
FileFailure ReplaceFile(const std::string& from, const std::string& to);
void RemoveFile(const std::string& path);

// Asks for a large table in memory to be kept in huge pages: filling it
// 4 KiB page by page costs the kernel more than reading the file does.
// Only a hint; systems without it ignore it.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace kumoza
