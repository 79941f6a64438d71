#pragma once

#include <string>

#include "core/formats/Csv.h"

namespace kumoza {

// A class list as a spreadsheet or a school system exports it: a table of
// text whose encoding and separator the file does not say.

// The table of a class-list file, decoded to UTF-8: read as UTF-16 when it
// starts with a UTF-16 byte-order mark (a spreadsheet's "Unicode テキスト"),
// as UTF-8 when it starts with a UTF-8 one or is all valid UTF-8 holding a
// character beyond ASCII, as Shift_JIS otherwise. Fields are separated by
// commas, tabs or semicolons, whichever the list uses.
struct ClassListTable {
  CsvRows rows;
  bool utf8 = false;
  bool utf16 = false;
  char separator = ',';
};

// Reads a class-list file. OpenFailure(bareName) when it cannot be opened
// (missing, not a regular file); FileRefusal when it holds NUL bytes or is
// far too large for a class list.
ClassListTable ReadClassListFile(const std::string& path, const std::string& bareName);

}  // namespace kumoza
