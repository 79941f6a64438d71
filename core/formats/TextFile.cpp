#include "core/formats/TextFile.h"

#include <algorithm>
#include <cstdint>
#include <optional>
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

SaveFailure SaveFailureOf(FileFailure failure) {
  switch (failure) {
    case FileFailure::NotAllowed:
      return SaveFailure::NotAllowed;
    case FileFailure::ReadOnlyDrive:
      return SaveFailure::ReadOnlyDrive;
    case FileFailure::DiskFull:
      return SaveFailure::DiskFull;
    case FileFailure::NoFolder:
      return SaveFailure::NoFolder;
    default:
      return SaveFailure::Other;
  }
}

// Writes `bytes` into a new file beside `target` and returns its name.
// `old`: the file it is to replace, whose permission bits it takes. `durable`:
// on the disk before this returns, for a file that is to take the target's place.
std::optional<std::string> WriteBeside(const std::string& target, std::string_view bytes, const FileFacts& old,
                                       bool durable, SaveFailure& why) {
  // Beside the target, so that the rename stays on one file system and
  // replaces the target in one step.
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
    if (failure == OutputFile::Failure::NotAllowed) {
      // The folder takes no new file. The target is never rewritten in place
      // instead: a failure half-way would leave it cut short.
      why = SaveFailure::FolderNotWritable;
      return std::nullopt;
    }
    if (failure != OutputFile::Failure::None) {
      why = SaveFailureOf(failure);
      return std::nullopt;
    }
  }
  if (!file.IsOpen()) {
    why = SaveFailure::Other;
    return std::nullopt;
  }
  if (old.exists) file.SetPermissions(old.permissions);
  bool ok = file.Write(bytes);
  ok = (durable ? file.FlushAndClose() : file.Close()) && ok;
  if (!ok) {
    why = SaveFailureOf(file.LastFailure());
    RemoveFile(temporary);
    return std::nullopt;
  }
  return temporary;
}

std::optional<std::string> ReadWhole(const std::string& path) {
  InputFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  std::string bytes;
  char buffer[1 << 16];
  for (;;) {
    const std::ptrdiff_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    if (n == 0) return bytes;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
}

// One file of a save on its way: its new bytes written whole beside the
// target and, when a later file's failure may have to put them back, the old
// bytes too.
struct StagedFile {
  std::size_t index = 0;  // in the files given
  std::string target;     // links followed
  std::string temporary;  // empty once renamed over the target
  std::optional<std::string> backup;
  bool replaced = false;  // the target holds the new bytes
  bool keepBackup = false;  // the old bytes could not be put back
};

std::optional<StagedFile> Stage(std::size_t index, const FileToSave& file, const std::string& target, bool keepOld,
                                SaveFailure& why) {
  const FileFacts old = FactsOf(target);
  // A file the user may not write to is left alone, as is a folder, a pipe or
  // a device of that name.
  if (old.exists && !old.regular) {
    why = SaveFailure::NotAFile;
    return std::nullopt;
  }
  if (old.exists && !old.writable) {
    why = SaveFailure::FileReadOnly;
    return std::nullopt;
  }
  auto temporary = WriteBeside(target, file.bytes, old, true, why);
  if (!temporary) return std::nullopt;
  StagedFile staged{index, target, *temporary};
  if (keepOld && old.exists) {
    // Needed only while this save runs: not waited onto the disk.
    const auto bytes = ReadWhole(target);
    if (!bytes) why = SaveFailure::NotAllowed;
    if (bytes) staged.backup = WriteBeside(target, *bytes, old, false, why);
    if (!staged.backup) {
      RemoveFile(staged.temporary);
      return std::nullopt;
    }
  }
  return staged;
}

}  // namespace

std::vector<FileNotSaved> SaveFilesTogether(const std::vector<FileToSave>& files) {
  // A link stays a link: the file it names is the one replaced.
  std::vector<std::string> targets;
  for (const FileToSave& file : files) targets.push_back(FollowLinks(file.path));
  std::vector<std::size_t> order;  // the files to write: the last one given for each target
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (std::find(targets.begin() + static_cast<std::ptrdiff_t>(i) + 1, targets.end(), targets[i]) == targets.end()) {
      order.push_back(i);
    }
  }

  // 1. Every file written beside its target. One that fails stops none of the
  // others, so that the teacher learns of every such file at once.
  std::vector<FileNotSaved> unsaved;
  std::vector<StagedFile> staged;
  for (std::size_t k = 0; k < order.size(); ++k) {
    const std::size_t i = order[k];
    SaveFailure why = SaveFailure::Other;
    // The last file renamed needs no way back: its rename happens whole or not at all.
    auto file = Stage(i, files[i], targets[i], k + 1 < order.size(), why);
    if (file) {
      staged.push_back(std::move(*file));
    } else {
      unsaved.push_back({files[i].path, why});
    }
  }

  // 2. Only when all are written: each renamed over its target. A refused
  // rename puts back the targets replaced before it.
  if (unsaved.empty()) {
    for (StagedFile& file : staged) {
      const FileFailure failure = ReplaceFile(file.temporary, file.target);
      if (failure == FileFailure::None) {
        file.replaced = true;
        file.temporary.clear();
        continue;
      }
      unsaved.push_back({files[file.index].path, SaveFailureOf(failure)});
      for (StagedFile& done : staged) {
        if (!done.replaced) continue;
        if (!done.backup) {
          RemoveFile(done.target);  // it was not there before this save
        } else if (ReplaceFile(*done.backup, done.target) == FileFailure::None) {
          done.backup.reset();
        } else {
          // The old bytes stay beside the target under the scratch name
          // rather than being thrown away.
          done.keepBackup = true;
        }
        done.replaced = false;
      }
      break;
    }
  }

  // 3. No scratch file stays behind.
  for (const StagedFile& file : staged) {
    if (!file.temporary.empty()) RemoveFile(file.temporary);
    if (file.backup && !file.keepBackup) RemoveFile(*file.backup);
  }
  return unsaved;
}

bool SaveWholeFile(const std::string& path, std::string_view bytes) {
  return SaveFilesTogether({FileToSave{path, bytes}}).empty();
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
