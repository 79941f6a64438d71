#include "core/formats/TextFile.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>

#include "core/system/FileSystem.h"

namespace kumoza {
namespace {

// ".name.0123456789abcdef.tmp", with the name cut short (never inside a
// UTF-8 character) where the whole would be longer than the file system allows.
std::string TemporaryNameFor(const std::string& name, std::uint64_t random, std::size_t longest) {
  char suffix[32];
  std::snprintf(suffix, sizeof suffix, ".%016llx.tmp", static_cast<unsigned long long>(random));
  const std::size_t fixed = 1 + std::strlen(suffix);
  std::size_t keep = name.size();
  if (fixed + keep > longest) {
    keep = longest > fixed ? longest - fixed : 0;
    while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0) == 0x80) --keep;
  }
  return "." + name.substr(0, keep) + suffix;
}

// The fallback when the folder takes no new file: the target itself is
// rewritten in place. Not atomic, but the only way such a file can be saved.
bool OverwriteInPlace(const std::string& target, std::string_view bytes) {
  OutputFile file = OutputFile::OverwriteExisting(target);
  if (!file.IsOpen()) return false;
  bool ok = file.Write(bytes);
  return file.FlushAndClose() && ok;
}

}  // namespace

bool SaveWholeFile(const std::string& path, std::string_view bytes) {
  // A link stays a link: the file it names is the one replaced.
  const std::string target = FollowLinks(path);
  const FileFacts old = FactsOf(target);
  // A file the user may not write to is left alone, as is a folder, a pipe or
  // a device of that name.
  if (old.exists && (!old.regular || !old.writable)) return false;

  // The temporary file lies in the target's folder so that the rename stays on
  // one file system and replaces the target in one step.
  static std::mt19937_64 names{std::random_device{}()};
  const std::string folder = FolderOf(target);
  const std::size_t longest = LongestFileName(folder);
  std::string temporary;
  OutputFile file;
  for (int attempt = 0; attempt < 16 && !file.IsOpen(); ++attempt) {
    temporary = JoinPath(folder, TemporaryNameFor(BareNameOf(target), names(), longest));
    OutputFile::Failure failure;
    file = OutputFile::CreateNew(temporary, failure);
    if (failure == OutputFile::Failure::AlreadyExists) continue;
    if (failure == OutputFile::Failure::NotAllowed && old.exists) return OverwriteInPlace(target, bytes);
    if (failure != OutputFile::Failure::None) return false;
  }
  if (!file.IsOpen()) return false;

  // A replaced file keeps its permission bits.
  if (old.exists) file.SetPermissions(old.permissions);
  bool ok = file.Write(bytes);
  ok = file.FlushAndClose() && ok;
  if (ok) ok = ReplaceFile(temporary, target);
  if (!ok) RemoveFile(temporary);
  return ok;
}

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
  if (extension.empty() || BareNameOf(path).find('.') != std::string::npos) return path;
  std::string result = path;
  if (!extension.empty() && extension.front() != '.') result += '.';
  result += extension;
  return result;
}

std::string WithExtension(const std::string& path, std::string_view extension) {
  std::string name = BareNameOf(path);
  auto dot = name.rfind('.');
  std::string stem = path.substr(0, path.size() - name.size()) + (dot == std::string::npos ? name : name.substr(0, dot));
  return stem + std::string(extension);
}

}  // namespace kumoza
