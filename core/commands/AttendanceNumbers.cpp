#include "core/commands/AttendanceNumbers.h"

#include <algorithm>
#include <unordered_map>

#include "core/text/Sjis.h"

namespace kumoza {
namespace {

// A message names this many problems; the rest are counted.
constexpr std::size_t NamedProblems = 10;

}  // namespace

bool IsAttendanceNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::vector<NumberProblem> FindNumberProblems(const std::vector<NumberAt>& numbers) {
  std::vector<NumberProblem> problems;
  std::unordered_map<std::string_view, int> firstRows;
  firstRows.reserve(numbers.size());
  for (const NumberAt& at : numbers) {
    if (at.number.empty()) {
      problems.push_back({NumberProblem::Kind::Empty, at.row, at.number});
    } else if (!IsAttendanceNumber(at.number)) {
      problems.push_back({NumberProblem::Kind::NotANumber, at.row, at.number});
    } else if (auto [first, isNew] = firstRows.try_emplace(at.number, at.row); !isNew) {
      problems.push_back({NumberProblem::Kind::Duplicate, at.row, at.number, first->second});
    }
  }
  return problems;
}

std::string NumberProblemText(const NumberProblem& problem) {
  std::string text = std::to_string(problem.row) + Utf8(u8" 行目: ");
  switch (problem.kind) {
    case NumberProblem::Kind::Empty:
      return text + Utf8(u8"出席番号がありません");
    case NumberProblem::Kind::NotANumber:
      return text + Utf8(u8"出席番号「") + problem.number + Utf8(u8"」は半角の数字だけではありません");
    case NumberProblem::Kind::Duplicate:
      return text + Utf8(u8"出席番号 ") + problem.number + Utf8(u8" は ") + std::to_string(problem.firstRow) +
             Utf8(u8" 行目と同じです");
  }
  return text;
}

std::string NumberProblemsInFileText(const std::string& bareName, const std::vector<NumberProblem>& problems) {
  if (problems.empty()) return {};
  std::string text = Utf8(u8"ファイル ") + bareName +
                     Utf8(u8" の出席番号に、ない・数字でない・重なっているものがあります。"
                          u8"読み込みはしましたが、名簿を直しておくことをおすすめします。");
  for (std::size_t k = 0; k < problems.size() && k < NamedProblems; ++k) text += "\n" + NumberProblemText(problems[k]);
  if (problems.size() > NamedProblems) {
    text += Utf8(u8"\nほか ") + std::to_string(problems.size() - NamedProblems) + Utf8(u8" か所");
  }
  text += Utf8(u8"\nどの行もそれぞれ別の生徒として扱い、座席番号はその行の生徒のものになります。");
  return text;
}

}  // namespace kumoza
