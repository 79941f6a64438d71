#pragma once

#include <string>

#include "core/state/Random.h"

namespace kumoza {

struct AppState;
class Platform;

// "座席番号発生": every free desk (empty text) of the current grid gets one of
// the numbers 1..n, shuffled, and seats nobody; desks are visited column by
// column. When it numbers any desk, the desks outside the current size are
// forgotten (ForgetDesksOutsideGrid).
void NumberSeats(AppState& state, Clock& clock);
// The same, and then the teacher is told when the roster has more students
// than the grid has desks for them (the numbering is done all the same).
void NumberSeats(AppState& state, Clock& clock, Platform& platform);

// What the teacher should know when the roster's students outnumber the
// desks of a grid of `columns` × `rows`: more students than desks, or more
// than the desks left to the lottery once those with a number of 500 or more
// are set aside (each of the students over must then be given one of those).
// UTF-8; empty when every student can have a lottery desk.
std::string DeskShortage(const AppState& state, int columns, int rows);

// "クリア" of the seat grid: every desk becomes empty, free and seats nobody,
// the desks hidden outside the current size too; assembly and chart output
// become unavailable.
void ClearSeats(AppState& state);

// "座席番号読込": choose a seat-number file and read it.
void LoadSeatNumbers(AppState& state, Platform& platform);

}  // namespace kumoza
