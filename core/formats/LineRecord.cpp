#include "core/formats/LineRecord.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "core/Messages.h"
#include "core/text/Sjis.h"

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
constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The start of a UTF-8 character whose remaining bytes have not been read yet.
bool IsCutUtf8Character(std::string_view tail) {
  if (tail.empty()) return false;
  unsigned char lead = static_cast<unsigned char>(tail[0]);
  std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (tail.size() >= length) return false;
  for (std::size_t i = 1; i < tail.size(); ++i) {
    if ((static_cast<unsigned char>(tail[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

}  // namespace

void LineRecordReader::KindCounter::Feed(std::string_view bytes) {
  std::size_t i = 0;
  while (i < bytes.size() && !stopped) {
    if (seekingKind) {
      char c = bytes[i];
      if (c == ' ' || c == '\n') {
        lineLength = c == ' ' ? lineLength + 1 : 0;
        lastByte = c;
        ++i;
        continue;
      }
      lineKind = static_cast<unsigned char>(c);
      ++counts[lineKind];
      seekingKind = false;
    }
    const void* lf = std::memchr(bytes.data() + i, '\n', bytes.size() - i);
    std::size_t end = lf ? static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) : bytes.size();
    lineLength += end - i;
    if (end > i) lastByte = bytes[end - 1];
    // The reader stops at a line that is too long and yields nothing from it on.
    bool tooLong = lineLength > limit || (lf && lineLength - (lastByte == '\r' ? 1 : 0) >= limit);
    if (tooLong) {
      --counts[lineKind];
      stopped = true;
      return;
    }
    if (!lf) return;
    i = end + 1;
    lineLength = 0;
    lastByte = '\n';
    seekingKind = true;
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
  int line = 1;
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
    // Only the bytes not seen before: a carried character was, and so was the mark.
    std::string_view fresh = piece.substr(std::min(std::max(carried, position), piece.size()));
    sjisKinds_.Feed(fresh);
    utf8Kinds_.Feed(fresh);
    carried = 0;
    if (maybeUtf8) {
      while (position < piece.size()) {
        unsigned char byte = static_cast<unsigned char>(piece[position]);
        if (byte < 0x80) {
          if (byte == '\n') ++line;
          ++position;
          continue;
        }
        std::size_t start = position;
        auto c = NextUtf8Character(piece, position);
        if (!c) {
          // A character cut off by the end of this piece is looked at again
          // with the next one.
          if (!atEnd && IsCutUtf8Character(piece.substr(start))) {
            carried = piece.size() - start;
            std::memmove(chunk_.data(), piece.data() + start, carried);
            break;
          }
          if (startsWithBom_) throw FileRefusal(messages::InvalidUtf8(bareName_, line));
          maybeUtf8 = false;
          break;
        }
        beyondAscii = true;
        if (unencodableLine == 0 && Cp932CodeOf(*c).empty()) {
          unencodableLine = line;
          unencodable = Utf8Of(*c);
        }
      }
    }
    if (atEnd) break;
  }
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
// text or at a line that is too long (TooLongLine then says which).
bool LineRecordReader::ReadLine(std::string_view& line) {
  if (tooLongLine_ != 0) return false;
  // A UTF-8 character takes up to three bytes for CP932's two (or one, for
  // half-width katakana); the CR of a CR LF is not part of the line.
  const std::size_t rawLimit = (utf8_ ? 3 * LineRecordLineLimit : LineRecordLineLimit) + 1;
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
  if (endedByLf && !raw_.empty() && raw_.back() == '\r') raw_.pop_back();
  if (!tooLong && utf8_) {
    std::string problem;
    auto converted = Utf8ToCp932(raw_, &problem);
    // The first pass found every character convertible; the file has
    // changed since then.
    if (!converted) {
      throw FileRefusal(problem.empty() ? messages::InvalidUtf8(bareName_, lineNumber_)
                                        : messages::CharacterNotInShiftJis(bareName_, lineNumber_, problem));
    }
    line_ = std::move(*converted);
  } else if (!tooLong) {
    line_.swap(raw_);
  }
  if (tooLong || line_.size() >= LineRecordLineLimit) {
    tooLongLine_ = lineNumber_;
    return false;
  }
  line = line_;
  return true;
}

bool LineRecordReader::Next(std::string_view kinds, LineRecord& record) {
  if (!NextLine(kinds, record)) return false;
  SplitFields(record.line, record.fields);
  return true;
}

bool LineRecordReader::NextLine(std::string_view kinds, LineRecord& record) {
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
  writer_.Line(Cp932Literal(u8"%, ミズハネ 『クモザ』Ver.2.02"));
  writer_.Line(Cp932Literal(u8"%, "), description);
}

}  // namespace kumoza
