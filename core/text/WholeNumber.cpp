/*
 * Turns text into 32-bit numbers in two ways: ConvertWholeNumber refuses whatever is not wholly a
 * number, while LenientFieldNumber takes the digits it finds and clamps them. Both collect the
 * magnitude in 64 bits and apply the sign last, so that -2147483648, whose magnitude does not fit
 * 32 bits, still converts.
 */
#include "core/text/WholeNumber.h"

#include <limits>

namespace kumoza {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<std::int32_t> ConvertWholeNumber(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  int base = 10;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) return std::nullopt;  // no digits at all
  // The magnitude may reach 2^31 only for a negative number.
  const std::int64_t limit = negative ? std::int64_t{1} << 31 : (std::int64_t{1} << 31) - 1;
  std::int64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    int digit = base == 16 ? HexDigit(text[i]) : (text[i] >= '0' && text[i] <= '9' ? text[i] - '0' : -1);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    // Tested after every digit, so the magnitude is at most 2^31 before the next multiplication
    // and cannot overflow 64 bits however long the text is.
    if (magnitude > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}

std::int32_t LenientFieldNumber(std::string_view field) {
  std::size_t i = 0;
  auto isSpace = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (i < field.size() && isSpace(field[i])) ++i;
  bool negative = false;
  if (i < field.size() && (field[i] == '+' || field[i] == '-')) {
    negative = field[i] == '-';
    ++i;
  }
  std::int64_t magnitude = 0;
  bool saturated = false;
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    // Once past 2^31 the remaining digits are passed over without being added, which keeps a field
    // of hundreds of digits from overflowing.
    if (!saturated) {
      magnitude = magnitude * 10 + (field[i] - '0');
      if (magnitude > (std::int64_t{1} << 31)) saturated = true;
    }
  }
  if (negative) {
    // Exactly 2^31 does not set `saturated`: with a minus it is the lowest value itself, without
    // one the test below lowers it to 2147483647.
    if (saturated || magnitude >= (std::int64_t{1} << 31)) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(-magnitude);
  }
  if (saturated || magnitude > std::numeric_limits<std::int32_t>::max()) {
    return std::numeric_limits<std::int32_t>::max();
  }
  return static_cast<std::int32_t>(magnitude);
}

std::string DecimalText(std::int64_t value) { return std::to_string(value); }

}  // namespace kumoza
