#include "core/commands/Assembly.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "core/Messages.h"
#include "core/commands/GridEditing.h"
#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"

namespace kumoza {
namespace {

// Students that assembly and the charts may use: 0 .. studentCount − 1, and
// only as far as the roster holds records.
int UsableStudents(const AppState& state) {
  return std::max(0, std::min(state.studentCount, static_cast<int>(state.roster.size())));
}

const std::string& DisplayName(const AppState& state, const Student& student) {
  return state.namingMode == NamingMode::FullName ? student.fullName : student.surname;
}

bool InsideGrid(const AppState& state, int column, int row) {
  return column >= 0 && row >= 0 && column < state.seatGrid.columns && row < state.seatGrid.rows;
}

// The number a seat text is the plain decimal of ("-" before a negative
// number, no "+", no leading zeros), as DecimalText writes it; nothing for
// any other text.
std::optional<std::int32_t> PlainDecimalNumber(std::string_view seat) {
  std::int32_t value = 0;
  const char* end = seat.data() + seat.size();
  if (seat.empty() || seat.front() == '+') return std::nullopt;
  const auto [last, error] = std::from_chars(seat.data(), end, value);
  if (error != std::errc() || last != end) return std::nullopt;
  char written[16];
  const auto [writtenEnd, writeError] = std::to_chars(written, written + sizeof written, value);
  if (writeError != std::errc() || std::string_view(written, static_cast<std::size_t>(writtenEnd - written)) != seat) {
    return std::nullopt;
  }
  return value;
}

// How many students the message names one by one; the rest are counted.
constexpr std::size_t ListedStudents = 10;

// Every student of the roster sits at no desk, at one, or (moved names) at
// several; the students at no desk of the grid, in roster order.
std::vector<int> StudentsAtNoDesk(const AppState& state) {
  std::vector<bool> seated(static_cast<std::size_t>(UsableStudents(state)), false);
  for (int row = 0; row < state.seatGrid.rows; ++row) {
    for (int column = 0; column < state.seatGrid.columns; ++column) {
      std::int32_t student = SeatedStudent(state, column, row);
      if (student != NoStudent) seated[static_cast<std::size_t>(student)] = true;
    }
  }
  std::vector<int> missing;
  for (std::size_t i = 0; i < seated.size(); ++i) {
    if (!seated[i]) missing.push_back(static_cast<int>(i));
  }
  return missing;
}

// Desks that still show a lottery number after assembly: nobody drew it.
std::vector<std::int32_t> NumberedDesksLeftEmpty(const AppState& state) {
  std::vector<std::int32_t> numbers;
  for (int row = 0; row < state.seatGrid.rows; ++row) {
    for (int column = 0; column < state.seatGrid.columns; ++column) {
      if (SeatedStudent(state, column, row) != NoStudent) continue;
      auto number = ConvertWholeNumber(state.seatGrid.At(column, row));
      if (number && *number > 0 && *number < ReservedSeatThreshold) numbers.push_back(*number);
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

std::string StudentLabel(const AppState& state, int index) {
  const Student& student = state.roster[static_cast<std::size_t>(index)];
  return messages::NumberedName(DecodeCp932(student.number), DecodeCp932(student.fullName));
}

std::int32_t UsableStudent(const AppState& state, std::int32_t index) {
  return index >= 0 && index < UsableStudents(state) ? index : NoStudent;
}

std::int32_t SeatedStudent(const AppState& state, int column, int row) {
  return UsableStudent(state, state.OccupantAt(column, row));
}

UnseatedReport AssembleChart(AppState& state) {
  // The seating is made for the grid as it is now: a student left on a desk
  // hidden by a smaller size would come back beside the new seating.
  ForgetDesksOutsideGrid(state);

  // The students by the number their seat text reads as: a desk showing
  // "05" takes the student whose seat is "5", so only a seat written as the
  // plain decimal of its number can match; the last such student wins.
  const int students = UsableStudents(state);
  std::unordered_map<std::int32_t, std::int32_t> studentBySeat;
  studentBySeat.reserve(static_cast<std::size_t>(students));
  for (int i = 0; i < students; ++i) {
    if (auto number = PlainDecimalNumber(state.roster[static_cast<std::size_t>(i)].seat)) studentBySeat[*number] = i;
  }
  for (int row = 0; row < state.seatGrid.rows; ++row) {
    for (int column = 0; column < state.seatGrid.columns; ++column) {
      const std::string& text = state.seatGrid.At(column, row);
      auto number = ConvertWholeNumber(text);

      // A desk that already shows the name of the student it holds (an
      // earlier assembly, a moved name) keeps that student.
      std::int32_t seated = SeatedStudent(state, column, row);
      if (!number && seated != NoStudent) {
        const Student& student = state.roster[static_cast<std::size_t>(seated)];
        if (text == student.fullName || text == student.surname) continue;
      }

      // A desk without a number looks for the seat "-1".
      const auto found = studentBySeat.find(number.value_or(-1));
      const std::int32_t occupant = found == studentBySeat.end() ? NoStudent : found->second;
      state.SetOccupant(column, row, occupant);
      if (occupant != NoStudent) {
        state.seatGrid.Set(column, row, DisplayName(state, state.roster[static_cast<std::size_t>(occupant)]));
      }
    }
  }
  state.canOutput = true;
  return {StudentsAtNoDesk(state), NumberedDesksLeftEmpty(state)};
}

void AssembleChart(AppState& state, Platform& platform) {
  UnseatedReport report = AssembleChart(state);
  if (!report.Empty()) platform.ShowMessage(UnseatedText(state, report));
}

std::string UnseatedText(const AppState& state, const UnseatedReport& report) {
  // Why each one is left out: the student the desk went to, or no such desk.
  std::map<std::string, int> seatedBySeat;
  for (int row = 0; row < state.seatGrid.rows; ++row) {
    for (int column = 0; column < state.seatGrid.columns; ++column) {
      std::int32_t student = SeatedStudent(state, column, row);
      if (student != NoStudent) seatedBySeat.emplace(state.roster[static_cast<std::size_t>(student)].seat, student);
    }
  }
  std::vector<messages::UnseatedStudent> named;
  for (std::size_t k = 0; k < report.students.size() && k < ListedStudents; ++k) {
    const int index = report.students[k];
    const std::string& seat = state.roster[static_cast<std::size_t>(index)].seat;
    messages::UnseatedStudent student{StudentLabel(state, index), DecodeCp932(seat), std::nullopt};
    if (auto other = seatedBySeat.find(seat); other != seatedBySeat.end()) {
      student.seatedThere = StudentLabel(state, other->second);
    }
    named.push_back(std::move(student));
  }
  const std::size_t more = report.students.size() > ListedStudents ? report.students.size() - ListedStudents : 0;
  return messages::StudentsAndDesksLeftOver(named, more, report.emptyDesks);
}

void CutName(AppState& state) {
  const int column = state.seatCurrentColumn;
  const int row = state.seatCurrentRow;
  if (!InsideGrid(state, column, row)) return;
  const std::string& text = state.seatGrid.At(column, row);
  if (text.empty()) return;
  state.moveQueue.push_back({text, SeatedStudent(state, column, row)});
  state.seatGrid.Set(column, row, std::string());
  state.SetOccupant(column, row, NoStudent);
}

void PasteName(AppState& state) {
  const int column = state.seatCurrentColumn;
  const int row = state.seatCurrentRow;
  if (!InsideGrid(state, column, row)) return;
  if (!state.seatGrid.At(column, row).empty() || state.moveQueue.empty()) return;
  MovedName moved = std::move(state.moveQueue.front());
  state.moveQueue.pop_front();
  state.seatGrid.Set(column, row, std::move(moved.text));
  state.SetOccupant(column, row, moved.occupant);
}

void QueueIndicatorTick(AppState& state) {
  if (state.moveQueue.empty()) return;
  if (state.blinkCounter >= 1000) state.blinkCounter = 0;
  state.deskPanelColour = state.blinkCounter % 2 == 0 ? DeskPanelColour::BlinkOn : DeskPanelColour::BlinkOff;
  ++state.blinkCounter;
}

void QueueIndicatorMouseMove(AppState& state) {
  state.deskPanelColour = state.moveQueue.empty() ? DeskPanelColour::Resting : DeskPanelColour::BlinkOn;
}

}  // namespace kumoza
