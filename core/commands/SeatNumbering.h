#pragma once

#include "core/state/Random.h"

namespace kumoza {

struct AppState;

// "座席番号発生": every free desk (empty text) of the current grid gets one of
// the numbers 1..n, shuffled, and seats nobody; desks are visited column by
// column. When it numbers any desk, the desks outside the current size are
// forgotten (ForgetDesksOutsideGrid).
void NumberSeats(AppState& state, Clock& clock);

// "クリア" of the seat grid: every desk becomes empty, free and seats nobody,
// the desks hidden outside the current size too; assembly and chart output
// become unavailable.
void ClearSeats(AppState& state);

}  // namespace kumoza
