#pragma once

#include "core/state/Random.h"

namespace kumoza {

struct AppState;

// "座席番号発生": every free desk (empty text) of the current grid gets one of
// the numbers 1..n, shuffled; desks are visited column by column.
void NumberSeats(AppState& state, Clock& clock);

// "クリア" of the seat grid: every desk of the current grid becomes empty and
// free; assembly and chart output become unavailable.
void ClearSeats(AppState& state);

}  // namespace kumoza
