/*
 * Turns the seat numbers on the desks into student names and lets names move between desks through
 * a first-in, first-out queue. A desk is a text in the seat grid plus a roster index kept beside
 * it, and cutting and pasting carry both together so that they stay paired. Stored indices can
 * outlive the roster they came from, so they are checked when read. The panel colour follows from
 * whether the queue is empty.
 */
#include "core/Assembly.h"

#include <algorithm>

#include "core/AppState.h"
#include "core/WholeNumber.h"

namespace kumoza {
namespace {

// Students that assembly and the charts may use: 0 .. studentCount − 1, and
// only as far as the roster holds records.
int UsableStudents(const AppState& state) {
  // With a studentCount of 40 and 38 records this gives 38; a negative count gives 0.
  return std::max(0, std::min(state.studentCount, static_cast<int>(state.roster.size())));
}

const std::string& DisplayName(const AppState& state, const Seito& student) {
  return state.namingMode == NamingMode::FullName ? student.fullName : student.surname;
}

bool InsideGrid(const AppState& state, int column, int row) {
  return column >= 0 && row >= 0 && column < state.seatGrid.columns && row < state.seatGrid.rows;
}

}  // namespace

std::int32_t SeatedStudent(const AppState& state, int column, int row) {
  std::int32_t index = state.OccupantAt(column, row);
  return index >= 0 && index < UsableStudents(state) ? index : NoStudent;
}

void AssembleChart(AppState& state) {
  const int students = UsableStudents(state);
  for (int row = 0; row < state.seatGrid.rows; ++row) {
    for (int column = 0; column < state.seatGrid.columns; ++column) {
      const std::string text = state.seatGrid.At(column, row);
      auto number = ConvertWholeNumber(text);

      // A desk that already shows the name of the student it holds (an
      // earlier assembly, a moved name) keeps that student.
      std::int32_t seated = SeatedStudent(state, column, row);
      // A number is matched afresh even on an occupied desk. Either form of the name counts, so a
      // desk filled in the other naming mode keeps its student and its text.
      if (!number && seated != NoStudent) {
        const Seito& student = state.roster[static_cast<std::size_t>(seated)];
        if (text == student.fullName || text == student.surname) continue;
      }

      // "05" on a desk matches the seat "5"; the last matching student wins.
      const std::string seat = DecimalText(number.value_or(-1));
      std::int32_t occupant = NoStudent;
      for (int i = 0; i < students; ++i) {
        if (state.roster[static_cast<std::size_t>(i)].seat == seat) occupant = i;
      }
      // Without a match this still clears an earlier occupant, while the desk's text stays as it
      // was.
      state.SetOccupant(column, row, occupant);
      if (occupant != NoStudent) {
        state.seatGrid.Set(column, row, DisplayName(state, state.roster[static_cast<std::size_t>(occupant)]));
      }
    }
  }
  state.canOutput = true;
}

void CutName(AppState& state) {
  const int column = state.seatCurrentColumn;
  const int row = state.seatCurrentRow;
  if (!InsideGrid(state, column, row)) return;
  const std::string& text = state.seatGrid.At(column, row);
  if (text.empty()) return;
  // The text refers to the grid cell itself, so text and student must be queued before the desk is
  // cleared.
  state.moveQueue.push_back({text, SeatedStudent(state, column, row)});
  state.seatGrid.Set(column, row, std::string());
  state.SetOccupant(column, row, NoStudent);
}

void PasteName(AppState& state) {
  const int column = state.seatCurrentColumn;
  const int row = state.seatCurrentRow;
  if (!InsideGrid(state, column, row)) return;
  if (!state.seatGrid.At(column, row).empty() || state.moveQueue.empty()) return;
  // The entry is moved out first, because pop_front destroys it.
  MovedName moved = std::move(state.moveQueue.front());
  state.moveQueue.pop_front();
  state.seatGrid.Set(column, row, std::move(moved.text));
  state.SetOccupant(column, row, moved.occupant);
}

void QueueIndicatorTick(AppState& state) {
  if (state.moveQueue.empty()) return;
  // 1000 is even, so the restart keeps the rhythm: 999 gives navy, then 0 gives red.
  if (state.blinkCounter >= 1000) state.blinkCounter = 0;
  state.deskPanelColour = state.blinkCounter % 2 == 0 ? DeskPanelColour::Red : DeskPanelColour::Navy;
  ++state.blinkCounter;
}

void QueueIndicatorMouseMove(AppState& state) {
  state.deskPanelColour = state.moveQueue.empty() ? DeskPanelColour::Blue : DeskPanelColour::Red;
}

}  // namespace kumoza
