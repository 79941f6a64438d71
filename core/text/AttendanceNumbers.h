#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kumoza {

// What can be wrong with the attendance numbers of a list of students. Each
// row of the list is one student however its number is written; a number
// that is missing, not a number or shared with another row is told to the
// teacher, naming the rows, so that the list can be put right.
struct NumberProblem {
  enum class Kind { Empty, NotANumber, Duplicate };
  Kind kind = Kind::Empty;
  int row = 0;          // where the student stands: a line of a file or a row of a table, from 1
  std::string number;   // the number as written (UTF-8)
  int firstRow = 0;     // Duplicate: the row that has the number first
};

// One student's number and where it stands.
struct NumberAt {
  int row = 0;
  std::string number;  // UTF-8
};

// An attendance number is one or more half-width digits.
bool IsAttendanceNumber(std::string_view text);

// An attendance number of a class list (UTF-8) as the roster keeps it:
// trimmed, full-width digits made half-width ("１２" is 12). `out` is filled;
// the view returned is either the trimmed text itself (nothing to change) or
// `out`.
std::string_view NormalisedNumber(std::string_view text, std::string& out);

// The problems of the numbers, in row order.
std::vector<NumberProblem> FindNumberProblems(const std::vector<NumberAt>& numbers);

}  // namespace kumoza
