// The CP932 conversions on arbitrary bytes, both ways.
//
// UTF-8 → CP932: a text EncodeCp932 accepts decodes back to itself, except
// for the nine characters CP932 gives the code of another character (below);
// a text it refuses has its first unconvertible character named by
// FirstCharacterWithoutCp932 (and by Utf8ToCp932's problem).
//
// CP932 → UTF-8 → CP932: exact for every valid CP932 text except the codes
// CP932 holds twice (below), which come back as the code of the other copy;
// the Unicode text is then the same.
//
// The first byte chooses how the rest becomes UTF-8: as it stands, or as
// 16-bit units, so that every character of the Basic Multilingual Plane is
// reached (and, from the surrogate range, some beyond it).
#include <string>
#include <string_view>

#include "FuzzSupport.h"
#include "core/text/Sjis.h"

using namespace kumoza;
using fuzz::Require;

namespace {

// Characters that have a CP932 code which decodes to another character.
char32_t Folded(char32_t c) {
  switch (c) {
    case 0x00A2: return 0xFFE0;  // ¢ → ￠ (81 91)
    case 0x00A3: return 0xFFE1;  // £ → ￡ (81 92)
    case 0x00A5: return 0x005C;  // ¥ → \ (5C)
    case 0x00AC: return 0xFFE2;  // ¬ → ￢ (81 CA)
    case 0x2014: return 0x2015;  // — → ― (81 5C)
    case 0x2016: return 0x2225;  // ‖ → ∥ (81 61)
    case 0x203E: return 0x007E;  // ‾ → ~ (7E)
    case 0x2212: return 0xFF0D;  // − → － (81 7C)
    case 0x301C: return 0xFF5E;  // 〜 → ～ (81 60)
    default: return c;
  }
}

// CP932 codes whose character has another code in CP932, which is the one
// encoding gives: NEC row 13's copies of row 2 symbols, the NEC-selected IBM
// extensions (ED 40 – EE FC, copies of FA 40 – FC 4B and of ¬), and the IBM
// extensions' copies of NEC row 13 (Roman numerals, ¬, ㈱, №, ℡, ∵).
bool IsSecondCopy(unsigned char lead, unsigned char trail) {
  const unsigned code = lead << 8 | trail;
  switch (code) {
    case 0x8790: case 0x8791: case 0x8792: case 0x8795: case 0x8796:
    case 0x8797: case 0x879A: case 0x879B: case 0x879C:
      return true;
    default:
      break;
  }
  return (code >= 0xED40 && code <= 0xEEFC) || (code >= 0xFA4A && code <= 0xFA54) || (code >= 0xFA58 && code <= 0xFA5B);
}

// The input bytes as UTF-8 built from 16-bit units.
std::string FromUnits(std::string_view bytes) {
  std::string utf8;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    char32_t unit = static_cast<unsigned char>(bytes[i]) | static_cast<unsigned char>(bytes[i + 1]) << 8;
    if (unit >= 0xD800 && unit <= 0xDFFF) unit = 0x1F000 + (unit - 0xD800);  // beyond the plane
    utf8 += Utf8Of(unit);
  }
  return utf8;
}

void CheckUtf8ToCp932(std::string_view utf8) {
  // What the conversions should find: the first character without a code,
  // or the first byte that starts no UTF-8 character.
  std::string folded;
  std::string expectedFirst;
  bool invalid = false;
  for (std::size_t position = 0; position < utf8.size();) {
    const std::size_t start = position;
    auto c = NextUtf8Character(utf8, position);
    if (!c) {
      expectedFirst = std::string(utf8.substr(start, 1));
      invalid = true;
      break;
    }
    if (Cp932CodeOf(*c).empty()) {
      expectedFirst = Utf8Of(*c);
      break;
    }
    folded += Utf8Of(Folded(*c));
  }

  std::string problem = "unset";
  const auto cp932 = Utf8ToCp932(utf8, &problem);
  Require(EncodeCp932(utf8) == cp932, "EncodeCp932 and Utf8ToCp932 differ");
  const std::string first = FirstCharacterWithoutCp932(utf8);
  Require(first == expectedFirst, "FirstCharacterWithoutCp932 names another character");
  if (expectedFirst.empty()) {
    Require(cp932.has_value(), "a convertible text refused");
    Require(DecodeCp932(*cp932) == folded, "UTF-8 → CP932 → UTF-8 changed a character");
    const auto again = EncodeCp932(DecodeCp932(*cp932));
    Require(again == cp932, "CP932 → UTF-8 → CP932 changed a converted text");
    return;
  }
  Require(!cp932.has_value(), "a text with an unconvertible character accepted");
  Require(problem == (invalid ? std::string() : expectedFirst), "Utf8ToCp932 names another problem");
  if (!invalid) {
    std::size_t position = 0;
    auto c = NextUtf8Character(first, position);
    Require(c && position == first.size() && Cp932CodeOf(*c).empty(), "the named character has a CP932 code");
  }
}

void CheckCp932ToUtf8(std::string_view bytes) {
  // The valid CP932 characters of the input, walked character by character
  // (a lead byte and its trail byte are one), and their expected encodings.
  std::string valid;
  std::string expected;
  bool allValid = true;
  for (std::size_t i = 0; i < bytes.size();) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    const bool pair = IsCp932LeadByte(lead) && i + 1 < bytes.size() &&
                      IsCp932TrailByte(static_cast<unsigned char>(bytes[i + 1]));
    const std::string_view character = bytes.substr(i, pair ? 2 : 1);
    i += character.size();
    auto code = fuzz::Cp932CharacterOf(character);
    if (!code) {
      allValid = false;
      continue;
    }
    valid += character;
    const std::string_view back = Cp932CodeOf(*code);
    Require(!back.empty(), "a CP932 character without a way back");
    if (pair && IsSecondCopy(lead, static_cast<unsigned char>(character[1]))) {
      Require(back != character, "a second copy encodes as itself");
    } else {
      Require(back == character, "CP932 → UTF-8 → CP932 changed a character");
    }
    expected += back;
  }

  // Every valid CP932 text: its decoding encodes as expected and decodes
  // to the same Unicode text.
  const std::string decoded = DecodeCp932(valid);
  Require(decoded.find("\xEF\xBF\xBD") == std::string::npos, "a valid CP932 text decodes with U+FFFD");
  const auto encoded = EncodeCp932(decoded);
  Require(encoded.has_value(), "a decoded CP932 text cannot be encoded");
  Require(*encoded == expected, "CP932 → UTF-8 → CP932 gives other bytes");
  Require(DecodeCp932(*encoded) == decoded, "CP932 → UTF-8 → CP932 → UTF-8 gives another text");

  // Any bytes: decoding gives valid UTF-8; U+FFFD stands where bytes were
  // no CP932, and is then the first character that has no way back.
  const std::string whole = DecodeCp932(bytes);
  for (std::size_t position = 0; position < whole.size();) {
    Require(NextUtf8Character(whole, position).has_value(), "decoding gave invalid UTF-8");
  }
  if (allValid) {
    Require(whole == decoded, "a valid CP932 text decoded otherwise as a whole");
  } else {
    Require(FirstCharacterWithoutCp932(whole) == "\xEF\xBF\xBD", "invalid CP932 decoded without U+FFFD");
  }
}

// Once, over every code: Cp932CodePoint agrees with decoding; every
// character of code page 932 encodes as itself except the second copies;
// every character of the plane that has a code decodes to itself except the
// folded ones; every code of JIS X 0208 is a character.
void CheckEveryCode() {
  for (unsigned code = 0; code < 0x10000; ++code) {
    std::string bytes;
    if (code >= 0x100) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    const auto lead = static_cast<unsigned char>(bytes[0]);
    if (code >= 0x100 && (!IsCp932LeadByte(lead) || !IsCp932TrailByte(static_cast<unsigned char>(bytes[1])))) continue;
    const auto character = fuzz::Cp932CharacterOf(bytes);
    Require(Cp932CodePoint(bytes) == character, "Cp932CodePoint differs from decoding");
    if (code >= 0x100 && IsJisX0208(lead, static_cast<unsigned char>(bytes[1]))) {
      Require(character.has_value(), "a JIS X 0208 code that is no CP932 character");
    }
    if (!character) continue;
    const bool secondCopy = code >= 0x100 && IsSecondCopy(lead, static_cast<unsigned char>(bytes[1]));
    const std::string_view back = Cp932CodeOf(*character);
    Require(secondCopy ? back.size() == 2 && back != bytes &&
                             !IsSecondCopy(static_cast<unsigned char>(back[0]), static_cast<unsigned char>(back[1]))
                       : back == bytes,
            "a CP932 code that does not come back as listed");
  }
  for (char32_t c = 0; c < 0x10000; ++c) {
    const std::string_view code = Cp932CodeOf(c);
    if (code.empty()) continue;
    Require(fuzz::Cp932CharacterOf(code) == Folded(c), "a character that does not come back as listed");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool everyCodeChecked = (CheckEveryCode(), true);
  (void)everyCodeChecked;
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    CheckUtf8ToCp932(FromUnits(rest));
  } else {
    CheckUtf8ToCp932(rest);
  }
  CheckCp932ToUtf8(rest);
  return 0;
}
