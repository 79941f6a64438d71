#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "core/text/Sjis.h"

namespace kumoza {

// Reading UTF-8 text fast, and telling whether a text is UTF-8 at all.

inline constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";

// The next character as NextUtf8Character reads it, with ASCII and the
// three-byte characters, the most of a Japanese text, decoded in line.
inline std::optional<char32_t> NextUtf8CharacterFast(std::string_view text, std::size_t& position) {
  const auto* u = reinterpret_cast<const unsigned char*>(text.data()) + position;
  if (position < text.size() && u[0] < 0x80) {
    ++position;
    return u[0];
  }
  // E0 and ED lead bytes have narrower second bytes: NextUtf8Character checks them.
  if (position + 3 <= text.size() && u[0] >= 0xE1 && u[0] <= 0xEF && u[0] != 0xED && (u[1] & 0xC0) == 0x80 &&
      (u[2] & 0xC0) == 0x80) {
    position += 3;
    return static_cast<char32_t>((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
  }
  return NextUtf8Character(text, position);
}

// The first byte at or after `position` that is not ASCII, or the end; the
// ASCII before it is passed over a word at a time.
std::size_t SkipAscii(std::string_view text, std::size_t position);

// Walks the UTF-8 text from `position`, handing every character beyond
// ASCII to visit(character, start). Returns where the walk stopped: the end
// of the text, or the first byte that starts no valid character.
template <typename Visit>
std::size_t ScanUtf8(std::string_view text, std::size_t position, Visit&& visit) {
  for (;;) {
    position = SkipAscii(text, position);
    if (position == text.size()) return position;
    const std::size_t start = position;
    const auto c = NextUtf8CharacterFast(text, position);
    if (!c) return start;
    visit(*c, start);
  }
}

// Whether `tail` is the start of a UTF-8 character whose remaining bytes are
// still to come (a text read piece by piece cuts characters).
bool IsCutUtf8Character(std::string_view tail);

// Whether a text is taken for UTF-8: it starts with UTF-8's byte-order mark,
// or all of it is valid UTF-8 holding at least one character beyond ASCII.
// Anything else is Shift_JIS to the program.
bool IsUtf8Text(std::string_view bytes);

}  // namespace kumoza
