#include "core/state/AppState.h"

namespace kumoza {

std::int32_t AppState::OccupantAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= SeatOccupantSize || row >= SeatOccupantSize) return NoStudent;
  return seatOccupant[column][row];
}

void AppState::SetOccupant(int column, int row, std::int32_t value) {
  if (column < 0 || row < 0 || column >= SeatOccupantSize || row >= SeatOccupantSize) return;
  seatOccupant[column][row] = value;
}

}  // namespace kumoza
