#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kumoza {

// Shift_JIS (code page 932) conversions. Every text the program stores or
// writes is CP932 bytes; the source code writes its Japanese literals in UTF-8.

// The CP932 bytes of a UTF-8 literal, converted once and cached. The literal
// must be representable in CP932 (all of the program's own texts are).
const std::string& sjis(std::u8string_view utf8Literal);

// UTF-8 to CP932; nothing when a character has no CP932 code or the input is
// not valid UTF-8.
std::optional<std::string> EncodeCp932(std::string_view utf8);

// CP932 to UTF-8 for display. A byte sequence that is not valid CP932 shows
// as U+FFFD; the stored bytes themselves are never changed by displaying them.
std::string DecodeCp932(std::string_view cp932);

// A UTF-8 view of a literal, for messages and dialog texts.
inline std::string Utf8(std::u8string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

}  // namespace kumoza
