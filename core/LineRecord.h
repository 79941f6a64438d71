#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/TextFile.h"

namespace kumoza {

// A line-record file that could not be opened; carries the bare file name
// that was given to the reader.
class OpenFailure : public std::runtime_error {
 public:
  explicit OpenFailure(std::string name) : std::runtime_error("cannot open " + name), fileName(std::move(name)) {}
  std::string fileName;
};

// Lines of this many bytes or more (line end not counted) end the reading.
inline constexpr std::size_t LineRecordLineLimit = 1000;

// Splits a line at every comma. An empty field between two commas stays an
// empty token in its own place; commas at the end of the line (one or a run)
// produce no token. Token 0 is the record-kind token.
std::vector<std::string> SplitFields(std::string_view line);

struct LineRecord {
  char kind = 0;                    // the first byte that is not a space
  std::vector<std::string> fields;  // the tokens; fields[0] is the kind token
  std::string_view line;            // the whole line as read, without its line end
  int lineNumber = 0;               // counted from 1
  // Field k, or the empty text where the line does not reach it.
  const std::string& Field(std::size_t k) const {
    static const std::string empty;
    return k < fields.size() ? fields[k] : empty;
  }
};

// Reads a line-record file: CR LF or LF end a line, Ctrl-Z ends the text,
// comment lines ("%") and kinds the format does not handle are skipped.
class LineRecordReader {
 public:
  // Opens the file for reading only; OpenFailure(bareName) when it cannot.
  LineRecordReader(const std::string& path, std::string bareName);

  // The next record whose kind is one of `kinds`; false at the end of the
  // text or at a line that is too long.
  bool Next(std::string_view kinds, LineRecord& record);

  // The number of the line that was too long and ended the reading, or 0.
  int TooLongLine() const { return tooLongLine_; }

 private:
  std::string bytes_;
  std::size_t position_ = 0;
  std::size_t end_ = 0;
  int lineNumber_ = 0;
  int tooLongLine_ = 0;
};

// Builds a line-record file: the two header comment lines, then records.
class LineRecordWriter {
 public:
  explicit LineRecordWriter(std::string_view description);
  template <typename... Pieces>
  void Line(const Pieces&... pieces) {
    writer_.Line(pieces...);
  }
  const std::string& Text() const { return writer_.Text(); }

 private:
  LineWriter writer_;
};

// What a reader tells its command besides the records.
struct ReadReport {
  int tooLongLine = 0;  // 0 when every line was read
};

}  // namespace kumoza
