/*
 * Copies the class data out of AppState into a separate value and back again. Both directions run
 * through CopyWork, and restoring then pulls the current cells, which a snapshot does not hold,
 * into the restored grids.
 */
#include "core/WorkSnapshot.h"

#include <algorithm>

namespace kumoza {

// One list of the fields, used both ways, so that taking and restoring can
// never disagree about what a snapshot holds.
template <typename From, typename To>
static void CopyWork(From& from, To& to) {
  // A field added to WorkSnapshot needs a line here too; otherwise restoring leaves the state's
  // own value standing.
  to.title = from.title;
  to.columns = from.columns;
  to.rows = from.rows;
  to.totalDesks = from.totalDesks;
  to.seatGrid = from.seatGrid;
  to.seatOccupant = from.seatOccupant;
  to.entryList = from.entryList;
  to.roster = from.roster;
  to.studentCount = from.studentCount;
  to.enteredSeats = from.enteredSeats;
  to.duplicateSeats = from.duplicateSeats;
  to.duplicateReport = from.duplicateReport;
  to.moveQueue = from.moveQueue;
  to.canShowRoster = from.canShowRoster;
  to.canAssemble = from.canAssemble;
  to.canOutput = from.canOutput;
  to.canCheck = from.canCheck;
  to.canShowDuplicates = from.canShowDuplicates;
  to.canSaveEntries = from.canSaveEntries;
  to.canPaste = from.canPaste;
  to.canChooseRuby = from.canChooseRuby;
  to.seatEntriesUnsaved = from.seatEntriesUnsaved;
}

WorkSnapshot TakeSnapshot(const AppState& state) {
  WorkSnapshot snapshot;
  CopyWork(state, snapshot);
  return snapshot;
}

void RestoreSnapshot(AppState& state, const WorkSnapshot& snapshot) {
  CopyWork(snapshot, state);
  // This must follow the copy, because the limits come from the restored grid: column 7 becomes 5
  // in a grid of 6 columns.
  state.seatCurrentColumn = std::clamp(state.seatCurrentColumn, 0, state.seatGrid.columns - 1);
  state.seatCurrentRow = std::clamp(state.seatCurrentRow, 0, state.seatGrid.rows - 1);
  // Row 0 is never current; the inner max keeps the range valid when the list has no rows below
  // it.
  state.entryCurrentRow = std::clamp(state.entryCurrentRow, 1, std::max(1, state.entryList.rows - 1));
}

}  // namespace kumoza
