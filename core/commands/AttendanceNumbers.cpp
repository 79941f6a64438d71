/*
 * Checks attendance numbers in one pass and reports empty, non-numeric and repeated ones in the
 * order given, at most one problem per entry.
 */
#include "core/commands/AttendanceNumbers.h"

#include <algorithm>
#include <unordered_map>

#include "core/text/Sjis.h"

namespace kumoza {
bool IsAttendanceNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<NumberProblem> FindNumberProblems(const std::vector<NumberAt>& numbers) {
  std::vector<NumberProblem> problems;
  // Numbers are compared as text, so "5" and "05" differ.
  std::unordered_map<std::string_view, int> firstRows;
  firstRows.reserve(numbers.size());
  for (const NumberAt& at : numbers) {
    if (at.number.empty()) {
      problems.push_back({NumberProblem::Kind::Empty, at.row, at.number});
    } else if (!IsAttendanceNumber(at.number)) {
      problems.push_back({NumberProblem::Kind::NotANumber, at.row, at.number});
    } else if (auto [first, isNew] = firstRows.try_emplace(at.number, at.row); !isNew) {
      // The map keeps the first row: "5" in rows 2, 4 and 7 gives two problems, both pointing to
      // row 2.
      problems.push_back({NumberProblem::Kind::Duplicate, at.row, at.number, first->second});
    }
  }
  return problems;
}

}  // namespace kumoza
