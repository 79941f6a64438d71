#include <gtest/gtest.h>
#ifndef _WIN32
#include <iconv.h>
#endif

#include <vector>

#include "core/text/Sjis.h"

namespace kumoza {
namespace {

TEST(Sjis, TrickyCharactersHaveTheirCodePage932Bytes) {
  EXPECT_EQ(Cp932Literal(u8"～"), "\x81\x60");
  EXPECT_EQ(Cp932Literal(u8"『"), "\x81\x77");
  EXPECT_EQ(Cp932Literal(u8"』"), "\x81\x78");
  EXPECT_EQ(Cp932Literal(u8"　"), "\x81\x40");
  EXPECT_EQ(Cp932Literal(u8"番"), "\x94\xd4");
  EXPECT_EQ(Cp932Literal(u8"%, ABC"), "%, ABC");
}

// Converters copy runs of these characters byte for byte.
TEST(Sjis, DigitsLettersSpaceHyphenAndFullStopKeepTheirByte) {
  for (char c : std::string_view("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz -.")) {
    EXPECT_EQ(Cp932CodeOf(static_cast<unsigned char>(c)), std::string(1, c)) << c;
  }
}

TEST(Sjis, UnmappableCharactersAreRefusedAndInvalidBytesShowAsReplacement) {
  EXPECT_FALSE(EncodeCp932(Utf8(u8"😀")).has_value());
  EXPECT_FALSE(EncodeCp932("\xff").has_value());  // not UTF-8
  EXPECT_EQ(DecodeCp932("\x81\x60"), Utf8(u8"～"));
  EXPECT_EQ(DecodeCp932("A\xa0" "B"), Utf8(u8"A\uFFFDB"));
  EXPECT_EQ(DecodeCp932("A\x81"), Utf8(u8"A\uFFFD"));  // a lead byte at the end
}

// Every two-byte code against the C library's own Shift_JIS, which holds JIS
// X 0208 and nothing else.
TEST(Sjis, JisX0208MembershipOfEveryTwoByteCode) {
#ifdef _WIN32
  GTEST_SKIP() << "the C library's plain Shift_JIS converter (iconv) is POSIX only";
#else
  iconv_t shiftJis = iconv_open("UTF-8", "SHIFT_JIS");
  if (shiftJis == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "this C library has no plain Shift_JIS converter";
  int members = 0;
  for (int lead = 0x81; lead <= 0xFC; ++lead) {
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    for (int trail = 0x40; trail <= 0xFC; ++trail) {
      if (!IsCp932TrailByte(static_cast<unsigned char>(trail))) continue;
      char in[2] = {static_cast<char>(lead), static_cast<char>(trail)};
      char out[8];
      char* inPointer = in;
      char* outPointer = out;
      std::size_t inLeft = 2, outLeft = sizeof out;
      iconv(shiftJis, nullptr, nullptr, nullptr, nullptr);
      const bool known = iconv(shiftJis, &inPointer, &inLeft, &outPointer, &outLeft) != static_cast<std::size_t>(-1);
      members += known;
      EXPECT_EQ(IsJisX0208(static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)), known)
          << std::hex << lead << ' ' << trail;
    }
  }
  iconv_close(shiftJis);
  EXPECT_EQ(members, 6879);  // the characters of JIS X 0208:1997
#endif
}

// The character a message names: the first without a CP932 code, or the
// first byte that starts no UTF-8 character, alone and never with the valid
// characters after it.
TEST(Sjis, FirstCharacterWithoutCp932NamesOneCharacterOrOneByte) {
  struct Case {
    std::string utf8;
    std::string first;
  };
  const Case cases[] = {
      {Utf8(u8"佐藤 花子①髙"), ""},
      {Utf8(u8"12😀3"), Utf8(u8"😀")},
      {Utf8(u8"한国"), Utf8(u8"한")},
      {"1\xC3" "23", "\xC3"},             // a cut two-byte character before digits
      {"\xE3\x81" "A", "\xE3"},           // a cut three-byte character
      {"\xE3\x81", "\xE3"},               // cut by the end of the text
      {"\xC0\xAF", "\xC0"},               // an overlong form
      {"\xED\xA0\x80", "\xED"},           // a surrogate
      {"\x80" "5", "\x80"},               // a stray continuation byte
      {Utf8(u8"あ") + "\xFF", "\xFF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.utf8);
    EXPECT_EQ(FirstCharacterWithoutCp932(c.utf8), c.first);
    EXPECT_EQ(EncodeCp932(c.utf8).has_value(), c.first.empty());
  }
}

TEST(Sjis, CodePointsOfSingleCharacters) {
  struct Case {
    std::string bytes;
    std::optional<char32_t> code;
  };
  const Case cases[] = {
      {"A", U'A'},
      {"\x5c", U'\\'},
      {"\x95\x5c", U'表'},         // second byte 0x5C
      {"\xfb\xfc", U'髙'},         // IBM extension
      {"\xed\x95", U'﨑'},         // NEC-selected IBM extension
      {"\x87\x40", U'①'},         // NEC row 13
      {"\xc0", U'\uFF80'},         // half-width ﾀ
      {"\x81", std::nullopt},       // a lead byte alone
      {"\x85\x40", std::nullopt},  // unassigned
      {"AB", std::nullopt},          // two characters
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DecodeCp932(c.bytes));
    EXPECT_EQ(Cp932CodePoint(c.bytes), c.code);
  }
}

// Every character any CP932 byte or pair reads as, each character with an
// exceptional code, and characters without a code: searching the decoding
// tables gives the encode table's bytes.
TEST(Sjis, SearchingTheDecodingTablesEncodesAsTheEncodeTable) {
  std::vector<std::string> characters;
  for (unsigned lead = 0; lead < 256; ++lead) {
    characters.push_back(DecodeCp932(std::string(1, static_cast<char>(lead))));
    if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
    for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
      characters.push_back(DecodeCp932(std::string{static_cast<char>(lead), static_cast<char>(trail)}));
    }
  }
  for (const char* extra : {"\\", "~", "\xE2\x80\x94", "\xE2\x80\x95", "\xEF\xBC\x8D", "\xE2\x88\x92",
                            "\xC2\xA5", "\xE2\x80\xBE", "\xEF\xBF\xBF", "\xF0\x9F\x98\x80", "\xE4\xB8\x82"}) {
    characters.emplace_back(extra);
  }
  int encoded = 0;
  for (const std::string& character : characters) {
    SCOPED_TRACE(character);
    const auto expected = EncodeCp932(character);
    ASSERT_EQ(EncodeCp932BySearch(character), expected);
    encoded += expected.has_value();
  }
  EXPECT_GT(encoded, 7000);
  // Whole texts, and invalid UTF-8 refused alike.
  for (const std::string text : {"１年１組　座席表（５月１日～）", "%, ABC 髙﨑①ｱ", "a\xFF" "b", "\xE3\x81"}) {
    EXPECT_EQ(EncodeCp932BySearch(text), EncodeCp932(text));
  }
}

}  // namespace
}  // namespace kumoza
