/*
 * Pins the conversion between UTF-8 and code page 932: encoding refuses what it cannot map, while
 * decoding substitutes U+FFFD.
 */
#include <gtest/gtest.h>

#include "core/Sjis.h"

namespace kumoza {
namespace {

TEST(Sjis, TrickyCharactersHaveTheirCodePage932Bytes) {
  EXPECT_EQ(sjis(u8"～"), "\x81\x60");
  EXPECT_EQ(sjis(u8"『"), "\x81\x77");
  EXPECT_EQ(sjis(u8"』"), "\x81\x78");
  EXPECT_EQ(sjis(u8"　"), "\x81\x40");
  EXPECT_EQ(sjis(u8"番"), "\x94\xd4");
  EXPECT_EQ(sjis(u8"%, ABC"), "%, ABC");
}

TEST(Sjis, UnmappableCharactersAreRefusedAndInvalidBytesShowAsReplacement) {
  EXPECT_FALSE(EncodeCp932(Utf8(u8"😀")).has_value());
  EXPECT_FALSE(EncodeCp932("\xff").has_value());  // not UTF-8
  EXPECT_EQ(DecodeCp932("\x81\x60"), Utf8(u8"～"));
  // The literal is split because "B" is a hex digit and would otherwise be read into the \xa0
  // escape.
  EXPECT_EQ(DecodeCp932("A\xa0" "B"), Utf8(u8"A\uFFFDB"));
  EXPECT_EQ(DecodeCp932("A\x81"), Utf8(u8"A\uFFFD"));  // a lead byte at the end
}

}  // namespace
}  // namespace kumoza
