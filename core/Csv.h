#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kumoza {

// One table of comma-separated values: rows of fields.
using CsvRows = std::vector<std::vector<std::string>>;

// Splits CSV text as spreadsheets write it: fields separated by commas, rows
// ended by CR LF, LF or CR; a field in double quotes may hold commas, line
// breaks and doubled quotes (""), which stand for one quote. Bytes after a
// closing quote up to the next comma are kept as part of the field. A line
// end after the last row adds no empty row; a blank line in between gives a
// row of one empty field. Works on UTF-8 or CP932 text alike: the bytes it
// looks for never occur inside a character of either.
CsvRows ParseCsv(std::string_view text);

}  // namespace kumoza
