/*
 * Finds where a run of ASCII ends, recognises a character cut off at the end of a piece of text,
 * and tells UTF-8 from other bytes, the last by letting ScanUtf8 alternate between SkipAscii and
 * decoding one character.
 */
#include "core/text/Utf8.h"

#include <cstdint>
#include <cstring>

namespace kumoza {

std::size_t SkipAscii(std::string_view text, std::size_t position) {
  constexpr std::uint64_t HighBits = 0x8080808080808080u;
  const char* data = text.data();
  const std::size_t size = text.size();
  while (position + 32 <= size) {
    std::uint64_t words[4];
    std::memcpy(words, data + position, sizeof words);
    // One high bit anywhere in the 32 bytes stops this loop; the narrower loops below then find
    // the exact byte.
    if (((words[0] | words[1] | words[2] | words[3]) & HighBits) != 0) break;
    position += 32;
  }
  while (position + 8 <= size) {
    std::uint64_t word;
    std::memcpy(&word, data + position, sizeof word);
    if ((word & HighBits) != 0) break;
    position += 8;
  }
  while (position < size && static_cast<unsigned char>(data[position]) < 0x80) ++position;
  return position;
}

bool IsCutUtf8Character(std::string_view tail) {
  if (tail.empty()) return false;
  unsigned char lead = static_cast<unsigned char>(tail[0]);
  // A byte that cannot lead gives 0, so the size test below answers false for it. E3 81 gives 3
  // against two bytes present, so it counts as cut.
  std::size_t length = lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
  if (tail.size() >= length) return false;
  for (std::size_t i = 1; i < tail.size(); ++i) {
    if ((static_cast<unsigned char>(tail[i]) & 0xC0) != 0x80) return false;
  }
  return true;
}

bool IsUtf8Text(std::string_view bytes) {
  if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) return true;
  bool beyondAscii = false;
  const std::size_t stop = ScanUtf8(bytes, 0, [&](char32_t, std::size_t) { beyondAscii = true; });
  return stop == bytes.size() && beyondAscii;
}

}  // namespace kumoza
