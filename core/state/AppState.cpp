#include "core/state/AppState.h"

namespace kumoza {

AppState::AppState() : title(Cp932Literal(u8"１年１組　座席表（５月１日～）")) {
  for (auto& column : seatOccupant) column.fill(NoStudent);
  entryList.Set(0, 0, Cp932Literal(u8"番"));
  entryList.Set(1, 0, Cp932Literal(u8"席"));
  entryList.Set(2, 0, Cp932Literal(u8"　名　　前　"));
}

std::int32_t AppState::OccupantAt(int column, int row) const {
  if (column < 0 || row < 0 || column >= SeatOccupantSize || row >= SeatOccupantSize) return NoStudent;
  return seatOccupant[column][row];
}

void AppState::SetOccupant(int column, int row, std::int32_t value) {
  if (column < 0 || row < 0 || column >= SeatOccupantSize || row >= SeatOccupantSize) return;
  seatOccupant[column][row] = value;
}

}  // namespace kumoza
