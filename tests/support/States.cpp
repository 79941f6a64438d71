#include "support/States.h"

namespace kumoza::test {

AppState StateWithGrid(const std::vector<std::vector<std::string>>& rows) {
  AppState state;
  state.rows = static_cast<int>(rows.size());
  state.columns = static_cast<int>(rows.front().size());
  state.totalDesks = state.columns * state.rows;
  state.seatGrid.Resize(state.columns, state.rows);
  for (int r = 0; r < state.rows; ++r) {
    for (int c = 0; c < state.columns; ++c) state.seatGrid.Set(c, r, rows[r][c]);
  }
  return state;
}

}  // namespace kumoza::test
