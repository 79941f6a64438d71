#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kumoza {

// One table of separated values: rows of fields.
using CsvRows = std::vector<std::vector<std::string>>;

// Splits CSV text as spreadsheets write it: fields separated by commas, rows
// ended by CR LF, LF or CR; a field in double quotes may hold commas, line
// breaks and doubled quotes (""), which stand for one quote. Bytes after a
// closing quote up to the next comma are kept as part of the field. A line
// end after the last row adds no empty row; a blank line in between gives a
// row of one empty field. Works on UTF-8 or CP932 text alike: the bytes it
// looks for never occur inside a character of either.
// `separator` may be a tab or a semicolon instead of the comma, as other
// exports of a spreadsheet have it.
CsvRows ParseCsv(std::string_view text, char separator = ',');

// The same for CP932 text, each field then decoded to UTF-8 as DecodeCp932
// decodes it.
CsvRows ParseCp932Csv(std::string_view text, char separator = ',');

// The separator of a list: of the comma, the tab and the semicolon, the one
// found outside quotes on the most of the list's first lines; the comma when
// none is, or when it is found as often as another.
char GuessCsvSeparator(std::string_view text);

}  // namespace kumoza
