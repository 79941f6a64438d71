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

void SetSeatOfStudent(AppState& state, std::int32_t index, std::string seat) {
  Student& student = state.roster[static_cast<std::size_t>(index)];
  student.seat = seat;
  CellTable& list = state.entryList;
  const int row = index + 1;
  if (row >= list.rows || list.At(0, row) != student.number || list.At(1, row) == seat) return;
  list.Set(1, row, std::move(seat));
  state.namesMovedUnsaved = true;
}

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
      if (number) state.deskNumbers[{column, row}] = *number;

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
  // A number cut off a desk (one nobody drew, a reserved one) stays the desk's own.
  if (auto number = ConvertWholeNumber(text)) state.deskNumbers[{column, row}] = *number;
  const std::int32_t student = SeatedStudent(state, column, row);
  state.moveQueue.push_back({text, student});
  state.seatGrid.Set(column, row, std::string());
  state.SetOccupant(column, row, NoStudent);
  if (student != NoStudent) SetSeatOfStudent(state, student, std::string());
}

PasteOutcome PasteName(AppState& state) {
  const int column = state.seatCurrentColumn;
  const int row = state.seatCurrentRow;
  if (!InsideGrid(state, column, row)) return PasteOutcome::Nothing;
  if (!state.seatGrid.At(column, row).empty() || state.moveQueue.empty()) return PasteOutcome::Nothing;
  const std::int32_t student = UsableStudent(state, state.moveQueue.front().occupant);
  std::optional<std::int32_t> number;
  if (auto found = state.deskNumbers.find({column, row}); found != state.deskNumbers.end() && found->second > 0) {
    number = found->second;
  }
  // A seat is saved as the number of its desk: a desk without one cannot hold a student.
  if (student != NoStudent && !number) return PasteOutcome::DeskHasNoNumber;

  MovedName moved = std::move(state.moveQueue.front());
  state.moveQueue.pop_front();
  state.seatGrid.Set(column, row, std::move(moved.text));
  state.SetOccupant(column, row, moved.occupant);
  if (student == NoStudent) return PasteOutcome::Pasted;

  // The desk's number is now this student's alone: a student who still held
  // it without sitting anywhere (a name deleted from this desk) has none.
  for (int other : StudentsAtNoDesk(state)) {
    if (PlainDecimalNumber(state.roster[static_cast<std::size_t>(other)].seat) == number) {
      SetSeatOfStudent(state, other, std::string());
    }
  }
  SetSeatOfStudent(state, student, DecimalText(*number));
  return PasteOutcome::Pasted;
}

void PasteName(AppState& state, Platform& platform) {
  if (PasteName(state) == PasteOutcome::DeskHasNoNumber) platform.ShowMessage(messages::DeskHasNoSeatNumber());
}

std::vector<int> StudentsInHand(const AppState& state) {
  std::vector<int> students;
  for (const MovedName& moved : state.moveQueue) {
    if (UsableStudent(state, moved.occupant) != NoStudent) students.push_back(moved.occupant);
  }
  return students;
}

bool MayLeaveNamesInHand(const AppState& state, Platform& platform) {
  const std::vector<int> students = StudentsInHand(state);
  if (students.empty()) return true;
  std::string names;
  for (int student : students) names += Utf8(u8"　") + StudentLabel(state, student) + "\n";
  return platform.AskYesNo(messages::QuitWithNamesInHand(names));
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
