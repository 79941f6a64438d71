#pragma once

#include <cstdint>

namespace kumoza {

struct AppState;

// The roster index of the student at a desk, or NoStudent. An entry that
// names no student of the current roster (it was taken from an earlier
// roster, or lies at or beyond studentCount) counts as NoStudent.
std::int32_t SeatedStudent(const AppState& state, int column, int row);

// "座席表作成": every desk whose number a student drew shows that student's
// name and records the student in SeatOccupant; desks are visited row by row.
void AssembleChart(AppState& state);

// Ctrl + click on the current desk: its text and student go to the back of
// the MoveQueue and the desk becomes empty.
void CutName(AppState& state);
// Click on the current desk: an empty desk takes the oldest queued name.
void PasteName(AppState& state);

// The 100 ms timer: while names wait, the teacher's-desk panel alternates
// between red and navy.
void QueueIndicatorTick(AppState& state);
// The mouse over either grid: blue when no name waits, red otherwise.
void QueueIndicatorMouseMove(AppState& state);

}  // namespace kumoza
