#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kumoza {

// Shift_JIS (code page 932) conversions. Every text the program stores or
// writes is CP932 bytes; the source code writes its Japanese literals in UTF-8.

// The CP932 bytes of a UTF-8 literal, converted once and cached. The literal
// must be representable in CP932 (all of the program's own texts are).
const std::string& Cp932Literal(std::u8string_view utf8Literal);

// UTF-8 to CP932; nothing when a character has no CP932 code or the input is
// not valid UTF-8.
std::optional<std::string> EncodeCp932(std::string_view utf8);

// The same, found character by character in the decoding tables without the
// encode table: slow, for a few characters (the literals the program shows
// when it opens), where building the whole encode table would cost more.
std::optional<std::string> EncodeCp932BySearch(std::string_view utf8);

// The first character of a UTF-8 text that has no CP932 code (as UTF-8), or
// the empty text when every character has one. An invalid byte counts as
// such a character and is returned alone.
std::string FirstCharacterWithoutCp932(std::string_view utf8);

// CP932 to UTF-8 for display. A byte sequence that is not valid CP932 shows
// as U+FFFD; the stored bytes themselves are never changed by displaying them.
std::string DecodeCp932(std::string_view cp932);
// The same, appended to `utf8`.
void AppendCp932AsUtf8(std::string_view cp932, std::string& utf8);

// Whether a byte begins a two-byte CP932 character, and whether a byte can
// be the second byte of one (0x5C, the byte of "\\", can: 表 and ソ end in it).
constexpr bool IsCp932LeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
constexpr bool IsCp932TrailByte(unsigned char b) { return b >= 0x40 && b <= 0xFC && b != 0x7F; }

// Whether the two-byte character lead, trail stands in JIS X 0208, the
// character set every Shift_JIS reader knows; false for the NEC row 13, the
// NEC-selected IBM and IBM extensions, the user-defined area and unassigned
// codes.
inline bool IsJisX0208(unsigned char lead, unsigned char trail);

// The Unicode code point of one CP932 character (one or two bytes); nothing
// when the bytes are not one character of code page 932.
std::optional<char32_t> Cp932CodePoint(std::string_view character);

// The CP932 bytes of one Unicode character (one or two bytes), or the empty
// text when CP932 has no code for it (an emoji, most characters outside Japanese).
std::string_view Cp932CodeOf(char32_t character);

// The CP932 bytes of every character of the Basic Multilingual Plane (one,
// two, or none: size 0), as Cp932CodeOf gives them, for loops that convert
// many characters and look the table up once.
struct Cp932EncodeTable {
  std::array<std::array<char, 2>, 0x10000> bytes{};
  std::array<std::uint8_t, 0x10000> size{};
};
const Cp932EncodeTable& Cp932Codes();

// The next character of UTF-8 text at `position`, which moves past it.
// Nothing when the bytes there are not a valid UTF-8 character (a stray
// continuation byte, an overlong form, a surrogate, a cut-off sequence).
std::optional<char32_t> NextUtf8Character(std::string_view text, std::size_t& position);

// UTF-8 text to CP932 through Cp932CodeOf. On a character CP932 cannot hold,
// or invalid UTF-8, nothing; `problem` then tells which character (its UTF-8
// bytes; empty for invalid bytes).
std::optional<std::string> Utf8ToCp932(std::string_view utf8, std::string* problem = nullptr);

// The UTF-8 form of one character.
std::string Utf8Of(char32_t character);

// A UTF-8 view of a literal, for messages and dialog texts.
inline std::string Utf8(std::u8string_view text) {
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}

// One bit per code lead, trail (rows of 189 second bytes 0x40..0xFC per lead
// byte 0x81..0x9F, 0xE0..0xFC): whether it stands in JIS X 0208.
extern const std::array<std::uint64_t, 178> Cp932JisX0208Bits;

inline bool IsJisX0208(unsigned char lead, unsigned char trail) {
  if (!IsCp932LeadByte(lead) || !IsCp932TrailByte(trail)) return false;
  const unsigned row = lead <= 0x9F ? lead - 0x81u : lead - 0xE0u + 31u;
  const unsigned bit = row * 189u + (trail - 0x40u);
  return (Cp932JisX0208Bits[bit / 64] >> (bit % 64)) & 1u;
}

}  // namespace kumoza
