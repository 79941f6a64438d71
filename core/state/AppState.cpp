/*
 * Guards the seat table against positions outside its 100 by 100 entries and clears what a smaller
 * grid has left beyond its edge.
 */
#include "core/state/AppState.h"

#include <algorithm>

namespace kumoza {

std::int32_t AppState::OccupantAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= SeatOccupantSize || row >= SeatOccupantSize) return NoStudent;
  return seatOccupant[column][row];
}

void AppState::SetOccupant(int column, int row, std::int32_t value) {
  if (column < 0 || row < 0 || column >= SeatOccupantSize || row >= SeatOccupantSize) return;
  seatOccupant[column][row] = value;
}

void ForgetDesksOutsideGrid(AppState& state) {
  const int columns = state.seatGrid.columns, rows = state.seatGrid.rows;
  std::erase_if(state.seatGrid.cells, [&](const auto& desk) {
    const auto& [column, row] = desk.first;
    // Indexes start at 0, so column 5 is the first one outside a grid of 5; deskNumbers is left
    // alone.
    return column >= columns || row >= rows;
  });
  for (int column = 0; column < SeatOccupantSize; ++column) {
    for (int row = 0; row < SeatOccupantSize; ++row) {
      if (column >= columns || row >= rows) state.SetOccupant(column, row, NoStudent);
    }
  }
}

}  // namespace kumoza
