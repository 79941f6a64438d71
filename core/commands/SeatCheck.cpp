#include "core/commands/SeatCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"

namespace kumoza {
namespace {

// The attendance number of a list row as a message shows it (UTF-8).
std::string RowLabel(const AppState& state, int row) {
  const std::string& number = state.entryList.At(0, row);
  return number.empty() ? messages::ListRow(row) : DecodeCp932(number);
}

// "出席番号 3、7、12、15、20 ほか 2 人" for the given list rows.
std::string RowsLine(const AppState& state, const std::vector<int>& rows) {
  std::vector<std::string> labels;
  for (int row : rows) labels.push_back(RowLabel(state, row));
  return messages::AttendanceNumbers(labels);
}

// The student rows whose seat cell holds no positive number, and the first
// of them that holds a text all the same (a full-width "１２", "32.0").
std::string GapText(const AppState& state) {
  std::string text = messages::SeatNumbersNotAllFilled();
  std::vector<int> rows;
  int unreadable = 0;
  for (int row = 1; row < state.entryList.rows; ++row) {
    const std::string& seat = state.entryList.At(1, row);
    if (WholeNumberOrMinusOne(seat) > 0) continue;
    rows.push_back(row);
    if (unreadable == 0 && seat.find_first_not_of(' ') != std::string::npos) unreadable = row;
  }
  if (!rows.empty()) text += "\n" + RowsLine(state, rows);
  if (unreadable > 0) {
    text += "\n" + messages::NotASeatNumber(unreadable, RowLabel(state, unreadable),
                                            DecodeCp932(state.entryList.At(1, unreadable)));
  }
  return text;
}

// The student rows whose number some other row holds too.
std::string DuplicateText(const AppState& state) {
  std::vector<int> rows;
  for (int row = 1; row < state.entryList.rows; ++row) {
    std::int32_t seat = WholeNumberOrMinusOne(state.entryList.At(1, row));
    if (seat > 0 && std::find(state.duplicateSeats.begin(), state.duplicateSeats.end(), seat) !=
                        state.duplicateSeats.end()) {
      rows.push_back(row);
    }
  }
  return messages::SeatNumbersRepeated() + "\n" + RowsLine(state, rows);
}

}  // namespace

bool CheckSeatNumbers(AppState& state, Platform& platform) {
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
    platform.ShowMessage(GapText(state));
    return false;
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
    platform.ShowMessage(DuplicateText(state));
    state.duplicateReport.assign(1, messages::DuplicateListHeading());
    for (std::int32_t seat : state.duplicateSeats) state.duplicateReport.push_back(DecimalText(seat));
    state.canShowDuplicates = true;
    return false;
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
  return true;
}

void ClearDuplicateReport(AppState& state) { state.duplicateReport.clear(); }

}  // namespace kumoza
