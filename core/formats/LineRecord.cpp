#include "core/formats/LineRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstdint>
#include <cstring>

#include "core/Messages.h"
#include "core/Version.h"
#include "core/text/Sjis.h"
#include "core/text/Utf8.h"

namespace kumoza {

std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  SplitFields(line, fields);
  return fields;
}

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
  fields.resize(used);
}

namespace {

constexpr std::size_t ChunkBytes = 64 * 1024;
constexpr char CtrlZ = '\x1A';

}  // namespace

// The lines of `bytes`, found with memchr; each line's kind counted by
// both counters until each meets a line longer than its limit.
void LineRecordReader::CountKinds(std::string_view bytes) {
  LineScan& scan = scan_;
  KindCounter* const counters[] = {&sjisKinds_, &utf8Kinds_};
  std::size_t i = 0;
  while (i < bytes.size()) {
    if (scan.seekingKind) {
      char c = bytes[i];
      if (c == ' ' || c == '\n') {
        if (c == '\n') scan.longestLine = std::max(scan.longestLine, scan.lineLength);
        scan.lineLength = c == ' ' ? scan.lineLength + 1 : 0;
        scan.lastByte = c;
        scan.lineEnds += c == '\n';
        ++i;
        continue;
      }
      scan.lineKind = static_cast<unsigned char>(c);
      for (KindCounter* counter : counters) {
        if (!counter->stopped) ++counter->counts[scan.lineKind];
      }
      scan.seekingKind = false;
    }
    const void* lf = std::memchr(bytes.data() + i, '\n', bytes.size() - i);
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
    scan.lineLength += end - i;
    if (end > i) scan.lastByte = bytes[end - 1];
    // The reader stops at a line that is too long and yields nothing from it on.
    for (KindCounter* counter : counters) {
      if (counter->stopped) continue;
      const std::size_t limit = counter->limit;
      if (scan.lineLength > limit || (lf && scan.lineLength - (scan.lastByte == '\r' ? 1 : 0) >= limit)) {
        --counter->counts[scan.lineKind];
        counter->stopped = true;
      }
    }
    if (!lf) return;
    scan.longestLine = std::max(scan.longestLine, scan.lineLength);
    ++scan.lineEnds;
    i = end + 1;
    scan.lineLength = 0;
    scan.lastByte = '\n';
    scan.seekingKind = true;
  }
}

std::size_t LineRecordReader::Count(std::string_view kinds) const {
  const KindCounter& counter = utf8_ ? utf8Kinds_ : sjisKinds_;
  std::size_t count = 0;
  for (char kind : kinds) {
    if (kind != '%') count += counter.counts[static_cast<unsigned char>(kind)];
  }
  return count;
}

LineRecordReader::LineRecordReader(const std::string& path, std::string bareName)
    : file_(path), bareName_(std::move(bareName)), chunk_(ChunkBytes) {
  if (!file_.IsOpen()) throw OpenFailure(bareName_);
  CheckText();
  if (!file_.Rewind()) throw OpenFailure(bareName_);
  if (utf8_ && startsWithBom_) {
    // The mark is no part of the first line.
    FillChunk();
    if (chunkEnd_ >= Utf8Bom.size()) chunkPosition_ = Utf8Bom.size();
  }
}

// The first pass: NUL bytes, the encoding and, for UTF-8, whether every
// character has a CP932 code. Only the piece being looked at is held.
void LineRecordReader::CheckText() {
  bool maybeUtf8 = true;      // every byte so far is valid UTF-8
  bool beyondAscii = false;   // and at least one character is not ASCII
  int unencodableLine = 0;    // the first character without a CP932 code
  std::string unencodable;
  bool first = true;
  // A UTF-8 character cut by the end of a piece is carried to the next one.
  std::size_t carried = 0;
  for (;;) {
    std::ptrdiff_t n = file_.Read(chunk_.data() + carried, chunk_.size() - carried);
    if (n < 0) throw OpenFailure(bareName_);
    std::size_t size = carried + static_cast<std::size_t>(n);
    bool atEnd = n == 0;
    std::string_view piece(chunk_.data(), size);
    if (auto ctrlZ = piece.find(CtrlZ); ctrlZ != std::string_view::npos) {
      piece = piece.substr(0, ctrlZ);
      atEnd = true;
    }
    std::size_t position = 0;
    if (first) {
      startsWithBom_ = piece.substr(0, Utf8Bom.size()) == Utf8Bom;
      if (startsWithBom_) position = Utf8Bom.size();  // the mark is no character of the text
      first = false;
    }
    if (piece.find('\0') != std::string_view::npos) throw FileRefusal(messages::FileIsNotText(bareName_));
    // The line of a place in this piece, counted only when a message needs
    // it: the line ends before the piece and those in it before the place.
    // (A carried character holds no line end.)
    const std::size_t lineEndsBefore = scan_.lineEnds;
    const auto lineAt = [&](std::size_t at) {
      return static_cast<int>(lineEndsBefore + static_cast<std::size_t>(std::count(piece.begin(), piece.begin() + static_cast<std::ptrdiff_t>(at), '\n')) + 1);
    };
    // Only the bytes not seen before: a carried character was, and so was the mark.
    std::string_view fresh = piece.substr(std::min(std::max(carried, position), piece.size()));
    CountKinds(fresh);
    carried = 0;
    if (maybeUtf8) {
      const std::size_t stop = ScanUtf8(piece, position, [&](char32_t c, std::size_t start) {
        beyondAscii = true;
        if (unencodableLine == 0 && Cp932CodeOf(c).empty()) {
          unencodableLine = lineAt(start);
          unencodable = Utf8Of(c);
        }
      });
      if (stop < piece.size()) {
        if (!atEnd && IsCutUtf8Character(piece.substr(stop))) {
          // A character cut off by the end of this piece is looked at again
          // with the next one.
          carried = piece.size() - stop;
          std::memmove(chunk_.data(), piece.data() + stop, carried);
        } else {
          if (startsWithBom_) throw FileRefusal(messages::InvalidUtf8(bareName_, lineAt(stop)));
          maybeUtf8 = false;
        }
      }
    }
    if (atEnd) break;
  }
  scan_.longestLine = std::max(scan_.longestLine, scan_.lineLength);  // the last line, without a line end
  utf8_ = startsWithBom_ || (maybeUtf8 && beyondAscii);
  if (utf8_ && unencodableLine > 0) throw FileRefusal(messages::CharacterNotInShiftJis(bareName_, unencodableLine, unencodable));
}

// The next piece of the file into chunk_; false at the end of the text.
bool LineRecordReader::FillChunk() {
  if (endOfText_) return false;
  std::ptrdiff_t n = file_.Read(chunk_.data(), chunk_.size());
  if (n < 0) throw OpenFailure(bareName_);
  chunkPosition_ = 0;
  chunkEnd_ = static_cast<std::size_t>(n);
  if (n == 0) {
    endOfText_ = true;
    return false;
  }
  std::string_view piece(chunk_.data(), chunkEnd_);
  if (auto ctrlZ = piece.find(CtrlZ); ctrlZ != std::string_view::npos) {
    chunkEnd_ = ctrlZ;
    endOfText_ = true;
  }
  return chunkEnd_ > 0;
}

// The next line, without its line end and in CP932; false at the end of the
// text or at a line that is too long (TooLongLine then says which). A line
// that lies whole in the piece read is handed out where it lies; one that
// runs on into the next piece is gathered first.
bool LineRecordReader::ReadLine(std::string_view& line) {
  if (tooLongLine_ != 0) return false;
  // A UTF-8 character takes up to three bytes for CP932's two (or one, for
  // half-width katakana); the CR of a CR LF is not part of the line.
  const std::size_t rawLimit = (utf8_ ? 3 * LineRecordLineLimit : LineRecordLineLimit) + 1;
  if (chunkPosition_ < chunkEnd_) {
    const char* start = chunk_.data() + chunkPosition_;
    if (const void* lf = std::memchr(start, '\n', chunkEnd_ - chunkPosition_)) {
      const std::size_t take = static_cast<std::size_t>(static_cast<const char*>(lf) - start);
      ++lineNumber_;
      if (take > rawLimit) {
        tooLongLine_ = lineNumber_;
        return false;
      }
      chunkPosition_ += take + 1;
      std::string_view raw(start, take);
      if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
      return FinishLine(raw, line);
    }
  }
  raw_.clear();
  bool endedByLf = false;
  bool tooLong = false;
  bool any = false;
  for (;;) {
    if (chunkPosition_ == chunkEnd_ && !FillChunk()) break;
    any = true;
    const char* start = chunk_.data() + chunkPosition_;
    std::size_t available = chunkEnd_ - chunkPosition_;
    const void* lf = std::memchr(start, '\n', available);
    std::size_t take = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - start) : available;
    if (raw_.size() + take > rawLimit) {
      tooLong = true;
      break;
    }
    raw_.append(start, take);
    chunkPosition_ += take + (lf ? 1 : 0);
    if (lf) {
      endedByLf = true;
      break;
    }
  }
  if (!any && raw_.empty()) return false;
  ++lineNumber_;
  if (tooLong) {
    tooLongLine_ = lineNumber_;
    return false;
  }
  if (endedByLf && !raw_.empty() && raw_.back() == '\r') raw_.pop_back();
  return FinishLine(raw_, line);
}

// A line as read, made CP932; false when it is too long.
bool LineRecordReader::FinishLine(std::string_view raw, std::string_view& line) {
  if (utf8_) {
    std::string problem;
    auto converted = Utf8ToCp932(raw, &problem);
    // The first pass found every character convertible; the file has
    // changed since then.
    if (!converted) {
      throw FileRefusal(problem.empty() ? messages::InvalidUtf8(bareName_, lineNumber_)
                                        : messages::CharacterNotInShiftJis(bareName_, lineNumber_, problem));
    }
    line_ = std::move(*converted);
    raw = line_;
  }
  if (raw.size() >= LineRecordLineLimit) {
    tooLongLine_ = lineNumber_;
    return false;
  }
  line = raw;
  return true;
}

bool LineRecordReader::Next(std::string_view kinds, LineRecord& record) {
  if (!NextLine(kinds, record)) return false;
  SplitFields(record.line, record.fields);
  return true;
}

// Every line is shorter than the limit (in CP932 a line never takes more
// bytes than in UTF-8), so none ends the reading, and the counters, which
// never stopped, saw the kind of every line.
bool LineRecordReader::NothingToRead(std::string_view kinds) const {
  if (scan_.longestLine >= LineRecordLineLimit || sjisKinds_.stopped || utf8Kinds_.stopped) return false;
  for (char kind : kinds) {
    if (kind != '%' && sjisKinds_.counts[static_cast<unsigned char>(kind)] != 0) return false;
  }
  return true;
}

bool LineRecordReader::NextLine(std::string_view kinds, LineRecord& record) {
  // A file without a record of these kinds (a file chosen by mistake) is
  // not read a second time.
  if (lineNumber_ == 0 && !endOfText_ && NothingToRead(kinds)) {
    endOfText_ = true;
    chunkPosition_ = chunkEnd_ = 0;
    return false;
  }
  std::string_view line;
  while (ReadLine(line)) {
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string_view::npos) continue;
    char kind = line[first];
    if (kind == '%' || kinds.find(kind) == std::string_view::npos) continue;
    record.kind = kind;
    record.line = line;
    record.lineNumber = lineNumber_;
    return true;
  }
  return false;
}

LineRecordWriter::LineRecordWriter(std::string_view description) {
  writer_.Line(Cp932Literal(u8"%, "), Cp932Literal(ProgramSignature));
  writer_.Line(Cp932Literal(u8"%, "), description);
}

}  // namespace kumoza
