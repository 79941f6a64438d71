/*
 * Pins down two ways of reading a 32-bit number from text, and the way back. The strict conversion
 * takes the whole text or yields nothing, and its companion turns that nothing into -1. The
 * lenient one reads the digits at the front, falls back to 0 and stops at the 32-bit limits.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/text/WholeNumber.h"

namespace kumoza {
namespace {

// The sign goes before the prefix: -$10 is minus hexadecimal 10, thus -16. A value out of range is
// refused, not wrapped: $80000000 is 2147483648, one above the maximum, and gives no number
// instead of a negative one.
TEST(WholeNumber, ConvertsOnlyWholeNumbersThatFitThirtyTwoBits) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> expected;
  };
  const Case cases[] = {
      {"7", 7},
      {"007", 7},
      {"  7", 7},
      {"+7", 7},
      {"-2", -2},
      {" -12", -12},
      {"0", 0},
      {"$1F", 31},
      {"x1F", 31},
      {"X1f", 31},
      {"0x1F", 31},
      {"0X1F", 31},
      {"-$10", -16},
      {"+0x10", 16},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"$7FFFFFFF", 2147483647},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"$80000000", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"   ", std::nullopt},
      {"7 ", std::nullopt},  // nothing may follow the number
      {"7a", std::nullopt},
      {"\t7", std::nullopt},  // only blanks lead
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"$G", std::nullopt},
      {"1F", std::nullopt},  // hexadecimal digits need their prefix
      {"- 7", std::nullopt},
      {"++7", std::nullopt},
      {"\x82\x50", std::nullopt},  // a full-width digit one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("text '") + c.text + "'");
    EXPECT_EQ(ConvertWholeNumber(c.text), c.expected);
  }
  // Callers of this form cannot tell a text that is no number from the number -1.
  EXPECT_EQ(WholeNumberOrMinusOne("abc"), -1);
  EXPECT_EQ(WholeNumberOrMinusOne("05"), 5);
}

// Reading stops at the first character that does not fit: 3.9 gives 3, $1F gives 0 as no prefix is
// known here, and - 3 gives 0 because the blank parts the sign from its digit.
TEST(WholeNumber, FieldNumbersAreReadLeniently) {
  struct Case {
    const char* field;
    std::int32_t expected;
  };
  const Case cases[] = {
      {"12", 12},       {" 12abc", 12},  {"abc", 0},          {"", 0},
      {"-3", -3},       {"+4", 4},       {"\t 5", 5},         {"7 8", 7},
      {"- 3", 0},       {"0012", 12},    {"$1F", 0},          {"3.9", 3},
      {"99999999999", 2147483647},       {"-99999999999", -2147483647 - 1},
      {"2147483648", 2147483647},        {"-2147483648", -2147483647 - 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("field '") + c.field + "'");
    EXPECT_EQ(LenientFieldNumber(c.field), c.expected);
  }
}

TEST(WholeNumber, DecimalTextIsPlain) {
  EXPECT_EQ(DecimalText(0), "0");
  EXPECT_EQ(DecimalText(31), "31");
  EXPECT_EQ(DecimalText(-2), "-2");
}

}  // namespace
}  // namespace kumoza
