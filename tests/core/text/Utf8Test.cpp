// The one check that tells UTF-8 text from Shift_JIS, shared by the
// line-record reader and the class-list reader.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/Sjis.h"
#include "core/text/Utf8.h"

namespace kumoza {
namespace {

// The check judges the whole text, not just its opening: one stray or cut-off byte at the end
// turns the answer to false, while a leading mark EF BB BF settles it as true even when 83 4E, no
// valid UTF-8, follows.
TEST(Utf8, TextIsTakenForUtf8OnlyWhenValidAndBeyondAsciiOrMarked) {
  struct Case {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  // A hundred ASCII bytes ahead of the first Japanese character expose a check that gives up after
  // the beginning of the text.
  const std::string longAscii(100, 'a');
  const Case cases[] = {
      {"empty", "", false},
      {"ASCII only is Shift_JIS as well", "1,abc\r\n", false},
      {"the mark alone", "\xEF\xBB\xBF", true},
      {"the mark before bytes that are no UTF-8", "\xEF\xBB\xBF\x83\x4e", true},
      {"Japanese after a long run of ASCII", longAscii + Utf8(u8"山田　太郎"), true},
      {"two-byte and four-byte characters", Utf8(u8"é𠮷"), true},
      {"Shift_JIS クモザ", "\x83\x4e\x83\x82\x83\x55", false},
      {"a stray byte after valid text", Utf8(u8"山田") + "\x81", false},
      {"a character cut off at the end", Utf8(u8"山田") + "\xE5\xB1", false},
      {"an overlong form behind E0", "\xE0\x80\xAF", false},
      {"a surrogate behind ED", "\xED\xA0\x80", false},
      {"the largest three-byte character behind EF", "\xEF\xBF\xBD", true},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsUtf8Text(c.bytes), c.utf8);
  }
}

TEST(Utf8, ScanningHandsOnEveryCharacterBeyondAsciiAndStopsAtTheFirstBadByte) {
  // Offsets count bytes: forty x put あ at 40 to 42, y at 43, é at 44 and 45, and the bad C0 at 46.
  // The い behind it must not be handed on.
  const std::string text = std::string(40, 'x') + Utf8(u8"あ") + "y" + Utf8(u8"é") + "\xC0\xAF" + Utf8(u8"い");
  std::vector<std::pair<char32_t, std::size_t>> seen;
  const std::size_t stop = ScanUtf8(text, 0, [&](char32_t c, std::size_t at) { seen.emplace_back(c, at); });
  EXPECT_EQ(stop, 46u);  // the overlong C0 AF
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(char32_t{0x3042}, std::size_t{40}));
  EXPECT_EQ(seen[1], std::make_pair(char32_t{0xE9}, std::size_t{44}));
}

// Cut means that more bytes could still complete the character: E3 81 lacks one byte, whereas E3
// 81 82 is complete, E3 before an a is already broken, and neither 81 nor F8 can begin a
// character.
TEST(Utf8, OnlyTheStartOfAValidCharacterIsACutOne) {
  struct Case {
    std::string tail;
    bool cut;
  };
  const Case cases[] = {
      {"", false},         {"a", false},           {"\xE3", true},         {"\xE3\x81", true},
      {"\xE3\x81\x82", false}, {"\xE3" "a", false}, {"\xF0\x9F\x98", true}, {"\x81", false},
      {"\xC3", true},      {"\xF8", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.tail));
    EXPECT_EQ(IsCutUtf8Character(c.tail), c.cut);
  }
}

}  // namespace
}  // namespace kumoza
