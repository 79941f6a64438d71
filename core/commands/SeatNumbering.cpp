#include "core/commands/SeatNumbering.h"

#include <algorithm>
#include <vector>

#include "core/Messages.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/GridEditing.h"
#include "core/formats/SeatNumberFile.h"
#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "core/text/WholeNumber.h"

namespace kumoza {

void NumberSeats(AppState& state, Clock& clock) {
  const CellTable& grid = state.seatGrid;
  int free = 0;
  for (int c = 0; c < grid.columns; ++c) {
    for (int r = 0; r < grid.rows; ++r) {
      if (grid.At(c, r).empty()) ++free;
    }
  }
  std::vector<std::int32_t> numbers(static_cast<std::size_t>(free));
  for (int k = 0; k < free; ++k) numbers[static_cast<std::size_t>(k)] = k + 1;

  SeedFromClock(state.random, clock);  // on every press, also with no free desk
  ShuffleRange(state.random, numbers);

  // A desk that takes a fresh number seats nobody, whatever it held before.
  std::size_t k = 0;
  for (int c = 0; c < grid.columns; ++c) {
    for (int r = 0; r < grid.rows; ++r) {
      if (!state.seatGrid.At(c, r).empty()) continue;
      state.seatGrid.Set(c, r, DecimalText(numbers[k++]));
      state.SetOccupant(c, r, NoStudent);
    }
  }
  // The numbering is made for this grid: desks hidden by a smaller size
  // would bring back numbers of an older one. A press that numbered nothing
  // made no numbering and leaves them.
  if (free > 0) {
    ForgetDesksOutsideGrid(state);
    state.numberingUnsaved = true;
  }
}

void NumberSeats(AppState& state, Clock& clock, Platform& platform) {
  NumberSeats(state, clock);
  const std::string shortage = DeskShortage(state, state.seatGrid.columns, state.seatGrid.rows);
  if (!shortage.empty()) platform.ShowMessage(shortage);
}

std::string DeskShortage(const AppState& state, int columns, int rows) {
  const long long students = state.studentCount;
  const long long desks = static_cast<long long>(std::max(columns, 0)) * std::max(rows, 0);
  if (students > desks) return messages::DesksTooFew(students, desks);
  // A desk with a number of 500 or more gets no lottery slip: it stays empty
  // or is kept for a particular student.
  long long reserved = 0;
  for (const auto& [at, text] : state.seatGrid.cells) {
    if (at.first >= columns || at.second >= rows) continue;
    auto number = ConvertWholeNumber(text);
    if (number && *number >= ReservedSeatThreshold) ++reserved;
  }
  if (students > desks - reserved) return messages::LotteryDesksTooFew(students, desks - reserved, reserved);
  return {};
}

void ClearSeats(AppState& state) {
  // The whole table, the desks hidden by a smaller size too: none of them
  // may come back with an old number or student when the grid grows.
  state.seatGrid.cells.clear();
  for (auto& column : state.seatOccupant) column.fill(NoStudent);
  state.numberingUnsaved = false;  // no numbering left to lose
  state.canAssemble = false;
  state.canOutput = false;
}

void LoadSeatNumbers(AppState& state, Platform& platform) {
  FileDialogSpec dialog{messages::SeatNumberFilter(), "zbn", "", false};
  const bool read = OpenWithRetry(state, platform, dialog, [&](const std::string& path, const std::string& bareName) {
    return ReadSeatNumberFile(state, path, bareName);
  });
  if (read) state.numberingUnsaved = false;  // the numbering on the grid is the file's
}

}  // namespace kumoza
