#include "core/SeatCheck.h"

#include "core/AppState.h"
#include "core/Platform.h"
#include "core/Sjis.h"
#include "core/WholeNumber.h"

namespace kumoza {

void CheckSeatNumbers(AppState& state, Platform& platform) {
  state.enteredSeats.clear();
  state.duplicateSeats.clear();

  // The positive numbers of the seat column, in row order; the header's "席"
  // and anything that is no number do not count.
  for (int row = 0; row < state.entryList.rows; ++row) {
    std::int32_t seat = WholeNumberOrMinusOne(state.entryList.At(1, row));
    if (seat > 0) state.enteredSeats.push_back(seat);
  }

  // Gap test first: one message per check.
  if (static_cast<long long>(state.enteredSeats.size()) != state.studentCount) {
    platform.ShowMessage(Utf8(u8"座席番号が全部埋まっていません"));
    return;
  }

  // One entry per pair of equal numbers: a number drawn k times is listed
  // k × (k − 1) / 2 times.
  const auto& seats = state.enteredSeats;
  for (std::size_t i = 0; i < seats.size(); ++i) {
    for (std::size_t j = i + 1; j < seats.size(); ++j) {
      if (seats[i] == seats[j]) state.duplicateSeats.push_back(seats[i]);
    }
  }
  if (!state.duplicateSeats.empty()) {
    platform.ShowMessage(Utf8(u8"座席番号に重複あり"));
    state.duplicateReport.assign(1, sjis(u8"重複座席番号"));
    for (std::int32_t seat : state.duplicateSeats) state.duplicateReport.push_back(DecimalText(seat));
    state.canShowDuplicates = true;
    return;
  }

  state.duplicateReport.clear();
  state.canShowDuplicates = false;
  state.canAssemble = true;
  state.canSaveEntries = true;

  // Row k + 1 of the list shows roster record k. A roster that holds fewer
  // records than studentCount (a number-name file with fewer records than its
  // row count) gets seats only where it has records.
  for (std::size_t k = 0; k < seats.size() && k < state.roster.size(); ++k) {
    state.roster[k].seat = DecimalText(seats[k]);
  }
}

void ClearDuplicateReport(AppState& state) { state.duplicateReport.clear(); }

}  // namespace kumoza
