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
// The same into `fields`, reusing the strings already there.
void SplitFields(std::string_view line, std::vector<std::string>& fields);

// Calls visit(k, token) for every token k of the line, split exactly as
// SplitFields splits it, without building the tokens.
template <typename Visit>
void ForEachField(std::string_view line, Visit visit) {
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == ',') --end;  // a trailing comma ends the row
  line = line.substr(0, end);
  if (line.empty()) return;
  std::size_t k = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      visit(k, line.substr(start));
      return;
    }
    visit(k++, line.substr(start, comma - start));
    start = comma + 1;
  }
}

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
  // The same without splitting: `record.fields` is left as it was, for a
  // reader that takes its fields straight from `record.line`.
  bool NextLine(std::string_view kinds, LineRecord& record);

  // How many more records of `kinds` Next would return, found without
  // splitting them (a reader sizes its table with it).
  std::size_t CountRemaining(std::string_view kinds) const;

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
