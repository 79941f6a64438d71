#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kumoza {

// A cell or seat text read as a number: optional leading blanks, an optional
// "+" or "-", then decimal digits or a hexadecimal number introduced by "$",
// "x", "X", "0x" or "0X", with nothing after it, fitting a signed 32-bit
// integer. Anything else (the empty text, blanks only, trailing text) gives
// nothing.
std::optional<std::int32_t> ConvertWholeNumber(std::string_view text);

// The same, with −1 for a text that does not convert: the default everywhere.
inline std::int32_t WholeNumberOrMinusOne(std::string_view text) {
  return ConvertWholeNumber(text).value_or(-1);
}

// A numeric field of a line-record file: leading white space skipped, an
// optional sign, decimal digits up to the first other byte; no digits give 0,
// and a value beyond the 32-bit range gives the nearest limit.
std::int32_t LenientFieldNumber(std::string_view field);

// Plain decimal: "-" before a negative number, no "+", no leading zeros.
std::string DecimalText(std::int64_t value);

}  // namespace kumoza
