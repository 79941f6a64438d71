/*
 * Reads and writes text files in which the first non-blank character of a line tells its kind. The
 * reader loads the whole file, then steps through it, passing over kinds the caller did not ask
 * for and splitting the wanted lines into fields. An overlong line ends the reading for good. The
 * writer opens with two '%' lines, which the reader skips.
 */
#include "core/LineRecord.h"

#include "core/Sjis.h"

namespace kumoza {

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  SplitFields(line, fields);
  return fields;
}

// Overwrites the strings already in the vector so that their storage can be reused from record to
// record.
void SplitFields(std::string_view line, std::vector<std::string>& fields) {
  std::size_t used = 0;
  ForEachField(line, [&](std::size_t, std::string_view token) {
    if (used < fields.size()) {
      fields[used].assign(token);
    } else {
      fields.emplace_back(token);
    }
    ++used;
  });
  // Drops leftovers of a longer record: after 8 fields, a line of 3 must not keep the old last 5.
  fields.resize(used);
}

LineRecordReader::LineRecordReader(const std::string& path, std::string bareName) {
  // Throws before any record is read, so callers can construct the reader first and change their
  // state afterwards.
  if (!ReadWholeFile(path, bytes_)) throw OpenFailure(std::move(bareName));
  // Ctrl-Z marks the end of the text.
  auto ctrlZ = bytes_.find('\x1A');
  end_ = ctrlZ == std::string::npos ? bytes_.size() : ctrlZ;
}

bool LineRecordReader::Next(std::string_view kinds, LineRecord& record) {
  if (!NextLine(kinds, record)) return false;
  SplitFields(record.line, record.fields);
  return true;
}

bool LineRecordReader::NextLine(std::string_view kinds, LineRecord& record) {
  while (position_ < end_ && tooLongLine_ == 0) {
    std::string_view rest(bytes_.data() + position_, end_ - position_);
    std::size_t lf = rest.find('\n');
    std::string_view line = lf == std::string_view::npos ? rest : rest.substr(0, lf);
    // Advances before any check, so a skipped line is never read again.
    position_ += lf == std::string_view::npos ? rest.size() : lf + 1;
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Skipped lines count too, and the first is 1, which leaves 0 to mean that no line was too
    // long.
    ++lineNumber_;
    if (line.size() >= LineRecordLineLimit) {
      tooLongLine_ = lineNumber_;
      return false;
    }
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    char kind = line[first];
    // Lines starting with '%' are passed over even if the caller lists that kind.
    if (kind == '%' || kinds.find(kind) == std::string_view::npos) continue;
    record.kind = kind;
    record.line = line;
    record.lineNumber = lineNumber_;
    return true;
  }
  return false;
}

// Walks a copy of the position, so reading continues where it was. Its line rules must match
// NextLine, or the count will differ from the records delivered.
std::size_t LineRecordReader::CountRemaining(std::string_view kinds) const {
  std::size_t count = 0;
  std::size_t position = position_;
  while (position < end_ && tooLongLine_ == 0) {
    std::string_view rest(bytes_.data() + position, end_ - position);
    std::size_t lf = rest.find('\n');
    std::string_view line = lf == std::string_view::npos ? rest : rest.substr(0, lf);
    position += lf == std::string_view::npos ? rest.size() : lf + 1;
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.size() >= LineRecordLineLimit) break;
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    char kind = line[first];
    if (kind != '%' && kinds.find(kind) != std::string_view::npos) ++count;
  }
  return count;
}

LineRecordWriter::LineRecordWriter(std::string_view description) {
  writer_.Line(sjis(u8"%, ミズハネ 『クモザ』Ver.2.02"));
  writer_.Line(sjis(u8"%, "), description);
}

}  // namespace kumoza
