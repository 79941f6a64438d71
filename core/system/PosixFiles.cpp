// The file calls of FileSystem.h on Linux and other POSIX systems.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <utility>

#include "core/system/FileSystem.h"
#include "core/formats/TextFile.h"

namespace kumoza {
namespace {

int Fd(std::intptr_t handle) { return static_cast<int>(handle); }

// Shared by creating, writing, flushing and renaming; an error not listed becomes Other.
FileFailure FailureOf(int error) {
  switch (error) {
    case EEXIST:
      return FileFailure::AlreadyExists;
    case EACCES:
    case EPERM:
    case ETXTBSY:
      return FileFailure::NotAllowed;
    case EROFS:
      return FileFailure::ReadOnlyDrive;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return FileFailure::DiskFull;
    case ENOENT:
    case ENOTDIR:
      return FileFailure::NoFolder;
    default:
      return FileFailure::Other;
  }
}

}  // namespace

// Release empties the handle before the system call, so a second Close, or the destructor after
// it, returns true without closing a descriptor number that may have been reused.
bool FileHandle::Close() { return !IsOpen() || ::close(Fd(Release())) == 0; }

// ------------------------------------------------------------ reading

InputFile::InputFile(const std::string& path) {
  // Looked at before opening, so that opening a pipe or a device never waits
  // or sets anything in motion; and again after, in case the name changed.
  struct stat before {};
  if (::stat(path.c_str(), &before) != 0 || !S_ISREG(before.st_mode)) return;
  // Should the name turn into a pipe after the check above, O_NONBLOCK keeps this open from
  // waiting for a writer.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat opened {};
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
    ::close(fd);
    return;
  }
  handle_ = FileHandle(fd);
}

std::ptrdiff_t InputFile::Read(char* data, std::size_t size) {
  if (!IsOpen()) return -1;
  for (;;) {
    ssize_t n = ::read(Fd(handle_.Value()), data, size);
    // A signal that arrives before any byte was read is no failure, so the read is tried again.
    // The result may be shorter than asked for without being the end of the file.
    if (n < 0 && errno == EINTR) continue;
    return n;
  }
}

bool InputFile::Rewind() { return IsOpen() && ::lseek(Fd(handle_.Value()), 0, SEEK_SET) == 0; }

// ------------------------------------------------------------ writing

OutputFile OutputFile::CreateNew(const std::string& path, Failure& failure) {
  OutputFile file;
  // O_EXCL makes the call fail if the name is taken, even by a link that leads nowhere. The
  // process's umask takes its bits off 0666.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd >= 0) {
    file.handle_ = FileHandle(fd);
    failure = Failure::None;
  } else {
    failure = FailureOf(errno);
  }
  return file;
}

bool OutputFile::Write(std::string_view bytes) {
  if (!IsOpen()) return false;
  while (!bytes.empty()) {
    ssize_t n = ::write(Fd(handle_.Value()), bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      failure_ = FailureOf(errno);
      return false;
    }
    // The system may accept only part of the bytes; the loop goes on with the rest. With 10 bytes
    // and 4 written, the next call gets the last 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

bool OutputFile::SetPermissions(unsigned permissions) {
  // The mask drops any file type bits; unlike the mode at creation, fchmod is not cut down by the
  // umask.
  return IsOpen() && ::fchmod(Fd(handle_.Value()), static_cast<mode_t>(permissions & 07777)) == 0;
}

bool OutputFile::FlushAndClose() {
  if (!IsOpen()) return false;
  bool ok = ::fsync(Fd(handle_.Value())) == 0;
  // errno is read before Close can overwrite it. The handle is closed even after a failed flush,
  // and the flush's reason is then kept over one from closing.
  if (!ok) failure_ = FailureOf(errno);
  if (!handle_.Close() && ok) {
    failure_ = FailureOf(errno);
    ok = false;
  }
  return ok;
}

// ------------------------------------------------------------ names

FileFacts FactsOf(const std::string& path) {
  FileFacts facts;
  struct stat info {};
  // Any failure of stat, such as a folder that may not be searched, also reports the file as not
  // existing.
  if (::stat(path.c_str(), &info) != 0) return facts;
  facts.exists = true;
  facts.regular = S_ISREG(info.st_mode);
  facts.permissions = info.st_mode & 07777;
  // Asked with the user's effective identity, as opening would be.
  facts.writable = ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
  return facts;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  // lstat looks at the link itself, so a link whose target is gone still counts as present.
  return ::lstat(path.c_str(), &info) == 0;
}

std::string FollowLinks(const std::string& path) {
  std::string current = path;
  // A loop of links ends the walk; the save then fails on the last name.
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info {};
    if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return current;
    std::string target(PATH_MAX, '\0');
    ssize_t n = ::readlink(current.c_str(), target.data(), target.size());
    // readlink cuts a long target without saying so, so a completely filled buffer is taken as
    // cut, and the link's own name is returned.
    if (n <= 0 || static_cast<std::size_t>(n) >= target.size()) return current;
    target.resize(static_cast<std::size_t>(n));
    // A relative link is relative to the folder of the link.
    current = target.front() == '/' ? target : JoinPath(FolderOf(current), target);
  }
  return current;
}

std::size_t LongestFileName(const std::string& folder) {
  // pathconf gives -1 both on failure and when there is no fixed limit; 255 stands in for either.
  long longest = ::pathconf(folder.empty() ? "." : folder.c_str(), _PC_NAME_MAX);
  return longest > 0 ? static_cast<std::size_t>(longest) : 255;
}

FileFailure ReplaceFile(const std::string& from, const std::string& to) {
  // Both names must be on the same file system; otherwise rename fails and the result is Other.
  return ::rename(from.c_str(), to.c_str()) == 0 ? FileFailure::None : FailureOf(errno);
}

void RemoveFile(const std::string& path) { ::unlink(path.c_str()); }

void AdviseHugePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  // The start is rounded up and the end down to 2 MiB bounds, so no memory outside the table is
  // touched by the advice. A table of 6 MiB starting at 3 MiB gives 4 to 8 MiB; one holding no
  // whole huge page is skipped.
  std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + huge - 1) & ~(huge - 1);
  std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(huge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace kumoza
