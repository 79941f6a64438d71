#include "core/commands/EntryList.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/text/AttendanceNumbers.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/Roster.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "core/text/WholeNumber.h"
#include "core/formats/NumberNameFile.h"

namespace kumoza {
namespace {

FileDialogSpec NumberNameDialog(bool forSaving) {
  return {messages::NumberNameFilter(), "csv", "BanName.csv", forSaving};
}

// The lines of a text: CR LF, a lone LF and a lone CR each end a line; a last
// line without a line end counts when it holds something. CR and LF never
// occur inside a multi-byte character, so splitting at them splits none.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string pending;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(pending));
      pending.clear();
    } else {
      pending += c;
    }
  }
  if (!pending.empty()) lines.push_back(std::move(pending));
  return lines;
}

}  // namespace

bool SaveNumberNames(AppState& state, Platform& platform) {
  // A list saved on one day and finished on the next keeps its empty seat
  // cells; every other cell, numbers and names included, must be filled.
  const CellTable& list = state.entryList;
  std::vector<std::pair<int, int>> emptyCells;  // (column, row)
  for (int row = 0; row < list.rows; ++row) {
    for (int column = 0; column < list.columns; ++column) {
      if (row > 0 && column == EntrySeatColumn) continue;
      if (list.At(column, row).empty()) emptyCells.emplace_back(column, row);
    }
  }
  if (!emptyCells.empty()) {
    platform.ShowMessage(messages::ListHasEmptyCells(emptyCells));
    return false;
  }
  auto path = ChooseSavePath(state, platform, NumberNameDialog(true));
  if (!path) return false;
  if (!WriteNumberNameFile(state, *path)) {
    platform.ShowMessage(messages::FilesNotWritten({*path}));
    return false;
  }
  state.seatEntriesUnsaved = false;
  state.namesMovedUnsaved = false;
  return true;
}

void LoadNumberNames(AppState& state, Platform& platform) {
  if (!MayLeaveSeatEntries(state, platform)) return;
  bool read = OpenWithRetry(state, platform, NumberNameDialog(false),
                            [&](const std::string& path, const std::string& bareName) {
                              return ReadNumberNameFile(state, path, bareName);
                            });
  if (!read) return;
  // A list resumed from a file is worked on as one just shown: it can be
  // completed, checked and saved again.
  state.canAssemble = true;
  state.canPaste = true;
  state.canCheck = true;
  state.canSaveEntries = true;
  state.seatEntriesUnsaved = false;
  // The file keeps each student's readings: with them, the chart may have
  // readings or not, as after reading a roster that has them.
  state.canChooseRuby = RosterHasReadings(state);
  state.namesMovedUnsaved = false;
}

void PasteSeatNumbers(AppState& state, Platform& platform) {
  const std::vector<std::string> lines = TextLines(platform.ClipboardText());

  // Every line must fit the number-name file before anything is pasted: a
  // comma would split the record, a character without a CP932 code cannot be
  // written at all.
  std::vector<std::string> seats;
  seats.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    if (lines[i].find(',') != std::string::npos) {
      platform.ShowMessage(messages::ClipboardLineHasComma(lineNumber, lines[i]));
      return;
    }
    auto bytes = EncodeCp932(lines[i]);
    if (!bytes) {
      platform.ShowMessage(
          messages::ClipboardLineHasCharacterNotInShiftJis(lineNumber, lines[i], FirstCharacterWithoutCp932(lines[i])));
      return;
    }
    seats.push_back(std::move(*bytes));
  }

  // One line per seat cell from the current row down, as far as the list goes.
  CellTable& list = state.entryList;
  int row = std::max(state.entryCurrentRow, 1);  // row 0 is the header
  std::size_t pasted = 0;
  for (; pasted < seats.size() && row < list.rows; ++pasted, ++row) {
    if (!seats[pasted].empty()) state.seatEntriesUnsaved = true;
    list.Set(EntrySeatColumn, row, std::move(seats[pasted]));
  }
  if (pasted < seats.size()) {
    platform.ShowMessage(messages::ClipboardLongerThanList(seats.size(), seats.size() - pasted));
  }
}

namespace {

// Seat numbers typed or pasted and not saved are still in the list.
bool HasUnsavedTypedSeats(const AppState& state) {
  if (!state.seatEntriesUnsaved) return false;
  for (int row = 1; row < state.entryList.rows; ++row) {
    if (!state.entryList.At(EntrySeatColumn, row).empty()) return true;
  }
  return false;
}

}  // namespace

bool HasUnsavedSeatEntries(const AppState& state) { return state.namesMovedUnsaved || HasUnsavedTypedSeats(state); }

bool MayLeaveSeatEntries(AppState& state, Platform& platform) {
  if (!HasUnsavedSeatEntries(state)) return true;
  const std::string question = state.namesMovedUnsaved ? messages::MovedSeatsNotSaved(HasUnsavedTypedSeats(state))
                                                       : messages::SeatEntriesNotSaved();
  switch (platform.AskSaveChanges(question)) {
    case SaveChoice::Save:
      return SaveNumberNames(state, platform);  // a cancelled or failed save keeps them
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      break;
  }
  return false;
}

void ClearEntryList(AppState& state) {
  CellTable& list = state.entryList;
  for (int row = 1; row < list.rows; ++row) {
    for (int column = 0; column < list.columns; ++column) list.Set(column, row, std::string());
  }
  list.Resize(list.columns, 2);
  state.canCheck = false;
  state.canAssemble = false;
  state.canOutput = false;
  state.canSaveEntries = false;
  state.canPaste = false;
  // The seat numbers are gone: none is left to save.
  state.seatEntriesUnsaved = false;
  state.namesMovedUnsaved = false;
}

void ClearEntryList(AppState& state, Platform& platform) {
  if (MayLeaveSeatEntries(state, platform)) ClearEntryList(state);
}

}  // namespace kumoza
