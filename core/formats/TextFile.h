#pragma once

#include <string>
#include <string_view>
#include <utility>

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

// Writes `bytes` as the whole content of `path`: into a temporary file beside
// it first, then renamed over it, so a failed save never leaves a truncated
// file where a good one stood. A symbolic link is followed and the file it
// names replaced; the new file keeps the old one's permission bits. An
// existing file the user may not write to is not touched. When the folder
// takes no new file but the file itself may be written, it is rewritten in
// place. Returns false when the file could not be written.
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
