#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/FileErrors.h"
#include "core/formats/TextFile.h"
#include "core/system/FileSystem.h"

namespace kumoza {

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
//
// The file is read piece by piece, never whole, in two passes. The first,
// on opening, refuses what is not text and decides the encoding: UTF-8 when
// the text starts with a UTF-8 byte-order mark, or when all of it is valid
// UTF-8 holding at least one character beyond ASCII; Shift_JIS otherwise.
// The second hands out the lines, UTF-8 ones converted to CP932.
class LineRecordReader {
 public:
  // Opens the file for reading only and checks its text. OpenFailure(bareName)
  // when it cannot be opened (missing, a folder, a pipe or a device);
  // FileRefusal when it holds NUL bytes or, read as UTF-8, a character CP932
  // cannot hold.
  LineRecordReader(const std::string& path, std::string bareName);

  // The next record whose kind is one of `kinds`; false at the end of the
  // text or at a line that is too long.
  bool Next(std::string_view kinds, LineRecord& record);
  // The same without splitting: `record.fields` is left as it was, for a
  // reader that takes its fields straight from `record.line`.
  bool NextLine(std::string_view kinds, LineRecord& record);

  // The number of the line that was too long and ended the reading, or 0.
  int TooLongLine() const { return tooLongLine_; }
  // How many records of `kinds` the file holds, as counted on opening (a
  // reader sizes its table with it; exact for Shift_JIS, close for UTF-8).
  std::size_t Count(std::string_view kinds) const;
  // Whether the file was read as UTF-8.
  bool ReadsUtf8() const { return utf8_; }

 private:
  // Counts lines by their record kind up to the first line longer than `limit`.
  struct KindCounter {
    std::size_t limit = 0;
    std::array<std::size_t, 256> counts{};
    bool stopped = false;
  };
  // Where the first pass stands in the line it is in; the counters of both
  // encodings share it.
  struct LineScan {
    bool seekingKind = true;
    std::size_t lineLength = 0;
    unsigned char lineKind = 0;
    char lastByte = '\n';
    std::size_t lineEnds = 0;  // line feeds seen so far
    std::size_t longestLine = 0;  // bytes of the longest line ended so far, line feed not counted
  };
  // Whether the first pass showed that no line holds a record of `kinds`
  // and none is too long: the second pass would hand out nothing.
  bool NothingToRead(std::string_view kinds) const;
  // Feeds the next bytes of the text to both counters.
  void CountKinds(std::string_view bytes);

  void CheckText();
  bool FillChunk();
  bool ReadLine(std::string_view& line);
  bool FinishLine(std::string_view raw, std::string_view& line);

  InputFile file_;
  std::string bareName_;
  std::vector<char> chunk_;
  std::size_t chunkPosition_ = 0;
  std::size_t chunkEnd_ = 0;
  bool endOfText_ = false;
  bool utf8_ = false;
  bool startsWithBom_ = false;
  std::string raw_;
  std::string line_;
  KindCounter sjisKinds_{LineRecordLineLimit};
  KindCounter utf8Kinds_{3 * LineRecordLineLimit};
  LineScan scan_;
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

}  // namespace kumoza
