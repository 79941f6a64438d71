#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kumoza {

// Builds a text file in memory, one line at a time; every line, the last one
// included, ends with CR LF.
class LineWriter {
 public:
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    (text_.append(std::string_view(pieces)), ...);
    text_.append("\r\n");
  }
  // Appends whole lines, each already ended by "\r\n".
  void Lines(std::string_view lines) { text_.append(lines); }
  // Room for `bytes` in all, so that a long document grows in one step.
  void Reserve(std::size_t bytes) { text_.reserve(bytes); }
  const std::string& Text() const { return text_; }
  // The lines written, handed over; the writer is left empty.
  std::string Take() { return std::move(text_); }

 private:
  std::string text_;
};

// Why a file could not be saved, in the terms the teacher is told.
enum class SaveFailure {
  FileReadOnly,       // the file there may not be written to
  NotAFile,           // a folder, a pipe or a device has that name
  FolderNotWritable,  // no new file can be made in the file's folder
  NotAllowed,         // the system refused to put the new file in place
  ReadOnlyDrive,      // the whole drive takes no writing
  DiskFull,           // no room left on the drive
  NoFolder,           // the file's folder is not there
  Other,
};

struct FileToSave {
  std::string path;
  std::string_view bytes;  // the whole new content
};

struct FileNotSaved {
  std::string path;  // as it was given
  SaveFailure why;
};

// Saves several files as one: every file is first written whole into a new
// file beside its target, and only when all of them are written are they
// renamed over their targets, one after another. Should a rename still fail,
// the targets already replaced get their old bytes back. So either every
// target holds its new bytes or every target is as it was; nothing is ever
// rewritten in place, and no scratch file is left behind. A symbolic link is
// followed and the file it names replaced; a new file keeps the permission
// bits of the one it replaces. A later file for the same target replaces an
// earlier one. Returns each file that could not be saved, with why, in the
// order given; empty when every file was saved.
std::vector<FileNotSaved> SaveFilesTogether(const std::vector<FileToSave>& files);

// Saves one file that way; false when it could not be saved.
bool SaveWholeFile(const std::string& path, std::string_view bytes);

// Path helpers. Paths are native file-system paths (UTF-8 on Linux).
std::string FolderOf(const std::string& path);    // "" for a bare name
std::string BareNameOf(const std::string& path);  // the part after the last "/"
std::string JoinPath(const std::string& folder, const std::string& name);
// Adds ".ext" when the file name has no "." at all.
std::string WithDefaultExtension(const std::string& path, std::string_view extension);
// Replaces the extension of the file name (from its last ".") by `extension`
// (which includes its dot), or appends it when the file name has no ".".
std::string WithExtension(const std::string& path, std::string_view extension);

}  // namespace kumoza
