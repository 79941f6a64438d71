#include "core/LineRecord.h"

#include "core/Sjis.h"

namespace kumoza {

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::size_t end = line.size();
  while (end > 0 && line[end - 1] == ',') --end;  // a trailing comma ends the row
  line = line.substr(0, end);
  if (line.empty()) return fields;
  std::size_t start = 0;
  for (;;) {
    std::size_t comma = line.find(',', start);
    if (comma == std::string_view::npos) {
      fields.emplace_back(line.substr(start));
      return fields;
    }
    fields.emplace_back(line.substr(start, comma - start));
    start = comma + 1;
  }
}

LineRecordReader::LineRecordReader(const std::string& path, std::string bareName) {
  if (!ReadWholeFile(path, bytes_)) throw OpenFailure(std::move(bareName));
  // Ctrl-Z marks the end of the text.
  auto ctrlZ = bytes_.find('\x1A');
  end_ = ctrlZ == std::string::npos ? bytes_.size() : ctrlZ;
}

bool LineRecordReader::Next(std::string_view kinds, LineRecord& record) {
  while (position_ < end_ && tooLongLine_ == 0) {
    std::string_view rest(bytes_.data() + position_, end_ - position_);
    std::size_t lf = rest.find('\n');
    std::string_view line = lf == std::string_view::npos ? rest : rest.substr(0, lf);
    position_ += lf == std::string_view::npos ? rest.size() : lf + 1;
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    ++lineNumber_;
    if (line.size() >= LineRecordLineLimit) {
      tooLongLine_ = lineNumber_;
      return false;
    }
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    char kind = line[first];
    if (kind == '%' || kinds.find(kind) == std::string_view::npos) continue;
    record.kind = kind;
    record.fields = SplitFields(line);
    record.line = line;
    record.lineNumber = lineNumber_;
    return true;
  }
  return false;
}

LineRecordWriter::LineRecordWriter(std::string_view description) {
  writer_.Line(sjis(u8"%, ミズハネ 『クモザ』Ver.2.02"));
  writer_.Line(sjis(u8"%, "), description);
}

}  // namespace kumoza
