/*
 * Reads and writes whole files through POSIX calls and takes paths apart as plain strings.
 * SaveWholeFile writes a temporary file, flushes it and renames it over the target, so a failed
 * save leaves the old contents in place. The path helpers look only at slashes and dots and never
 * touch the disk.
 */
#include "core/TextFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

namespace kumoza {
namespace {

// write may take only part of the bytes, so the rest is offered again until none is left; an
// interrupted call is simply repeated.
bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

bool SaveWholeFile(const std::string& path, std::string_view bytes) {
  // The temporary file lies in the target's folder so that the rename stays on
  // one file system and replaces the target in one step.
  static std::mt19937_64 names{std::random_device{}()};
  std::string temporary;
  int fd = -1;
  for (int attempt = 0; attempt < 16 && fd < 0; ++attempt) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(names()));
    temporary = JoinPath(FolderOf(path), "." + BareNameOf(path) + suffix);
    // O_EXCL refuses a name that already exists, so no other file is overwritten; only that
    // refusal leads to another random name, up to 16 tries.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;

  // A replaced file keeps its permission bits.
  struct stat old {};
  if (::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    ::fchmod(fd, old.st_mode & 07777);
  }
  // The data must reach the disk before the rename, or a crash could leave the target's name on an
  // incomplete file.
  bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
  // close stands first so that it runs even when writing failed.
  ok = (::close(fd) == 0) && ok;
  if (ok) {
    struct stat target {};
    // A folder of that name is never replaced.
    if (::stat(path.c_str(), &target) == 0 && S_ISDIR(target.st_mode)) ok = false;
  }
  if (ok) ok = ::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
    ::close(fd);
    return false;
  }
  bytes.clear();
  // The size is only a hint for the allocation; the loop below reads until read returns 0.
  if (S_ISREG(info.st_mode) && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return true;
}

// A bare name gives an empty folder, which JoinPath turns back into the bare name; "/list" gives
// "/".
std::string FolderOf(const std::string& path) {
  auto slash = path.rfind('/');
  if (slash == std::string::npos) return std::string();
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BareNameOf(const std::string& path) {
  auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (!name.empty() && name.front() == '/') return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string WithDefaultExtension(const std::string& path, std::string_view extension) {
  // Only the last path part is searched, so "a.b/list" with "csv" still becomes "a.b/list.csv".
  if (BareNameOf(path).find('.') != std::string::npos) return path;
  std::string result = path;
  if (!extension.empty() && extension.front() != '.') result += '.';
  result += extension;
  return result;
}

// Only the last dot counts: "class.old.csv" with ".txt" gives "class.old.txt". The extension must
// bring its own dot.
std::string WithExtension(const std::string& path, std::string_view extension) {
  std::string name = BareNameOf(path);
  auto dot = name.rfind('.');
  std::string stem = path.substr(0, path.size() - name.size()) + (dot == std::string::npos ? name : name.substr(0, dot));
  return stem + std::string(extension);
}

}  // namespace kumoza
