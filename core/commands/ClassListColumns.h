#pragma once

#include "core/formats/Csv.h"

namespace kumoza {

// Which column holds what; -1 for none.
struct ClassListColumns {
  bool headingRow = false;  // the first row names the columns and is no student
  int number = -1;          // attendance number
  int fullName = -1;        // full name, surname and given name separated by a space
  int surname = -1;
  int givenName = -1;
  int reading = -1;         // the full name's reading, separated like the name
  int kanaSurname = -1;
  int kanaGivenName = -1;
};

// Guesses the columns from the first row's headings (番号, 出席番号, 氏名,
// 名前, 姓, 名, ふりがな, フリガナ, よみ, せい, めい and the like); without
// headings, from what the columns hold.
ClassListColumns GuessClassListColumns(const CsvRows& rows);

}  // namespace kumoza
