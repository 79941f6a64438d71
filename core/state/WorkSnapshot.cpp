/*
 * Copies the class data out of the state, tells whether two copies differ enough to count as a
 * step, and carries the difference between them back into the state. Swapping the two snapshots
 * passed to ApplyChange turns a step around. A new member is compared without further work, but
 * needs its own line in both TakeSnapshot and ApplyChange, or it keeps its default in snapshots
 * and is not restored.
 */
#include "core/state/WorkSnapshot.h"

#include <algorithm>

namespace kumoza {
namespace {

// A part of the state that changed between the two snapshots takes its new value.
template <typename T>
void Follow(T& part, const T& from, const T& to) {
  if (!(from == to)) part = to;
}

// The texts are taken before the size is set. When either dimension changed, both are passed to
// Resize; when neither did, the table keeps its present size even if its texts were replaced.
void FollowTable(CellTable& table, const CellTable& from, const CellTable& to) {
  Follow(table.cells, from.cells, to.cells);
  if (from.columns != to.columns || from.rows != to.rows) table.Resize(to.columns, to.rows);
}

}  // namespace

WorkSnapshot TakeSnapshot(const AppState& state) {
  WorkSnapshot s;
  s.title = state.title;
  s.columns = state.columns;
  s.rows = state.rows;
  s.totalDesks = state.totalDesks;
  s.seatGrid = state.seatGrid;
  s.seatOccupant = state.seatOccupant;
  s.entryList = state.entryList;
  s.roster = state.roster;
  s.studentCount = state.studentCount;
  s.duplicateReport = state.duplicateReport;
  s.moveQueue = state.moveQueue;
  s.canShowRoster = state.canShowRoster;
  s.canAssemble = state.canAssemble;
  s.canOutput = state.canOutput;
  s.canCheck = state.canCheck;
  s.canShowDuplicates = state.canShowDuplicates;
  s.canSaveEntries = state.canSaveEntries;
  s.canPaste = state.canPaste;
  s.canChooseRuby = state.canChooseRuby;
  s.seatEntriesUnsaved = state.seatEntriesUnsaved;
  return s;
}

bool WorkChanged(const WorkSnapshot& from, const WorkSnapshot& to) {
  if (from.seatEntriesUnsaved == to.seatEntriesUnsaved) return !(from == to);
  // Only the flag differs so far, so it is evened out in a copy and the rest compared; a save
  // alone then gives false.
  WorkSnapshot same = to;
  same.seatEntriesUnsaved = from.seatEntriesUnsaved;
  return !(from == same);
}

void ApplyChange(AppState& state, const WorkSnapshot& from, const WorkSnapshot& to) {
  Follow(state.title, from.title, to.title);
  Follow(state.columns, from.columns, to.columns);
  Follow(state.rows, from.rows, to.rows);
  Follow(state.totalDesks, from.totalDesks, to.totalDesks);
  FollowTable(state.seatGrid, from.seatGrid, to.seatGrid);
  Follow(state.seatOccupant, from.seatOccupant, to.seatOccupant);
  FollowTable(state.entryList, from.entryList, to.entryList);
  Follow(state.roster, from.roster, to.roster);
  Follow(state.studentCount, from.studentCount, to.studentCount);
  Follow(state.duplicateReport, from.duplicateReport, to.duplicateReport);
  Follow(state.moveQueue, from.moveQueue, to.moveQueue);
  Follow(state.canShowRoster, from.canShowRoster, to.canShowRoster);
  Follow(state.canAssemble, from.canAssemble, to.canAssemble);
  Follow(state.canOutput, from.canOutput, to.canOutput);
  Follow(state.canCheck, from.canCheck, to.canCheck);
  Follow(state.canShowDuplicates, from.canShowDuplicates, to.canShowDuplicates);
  Follow(state.canSaveEntries, from.canSaveEntries, to.canSaveEntries);
  Follow(state.canPaste, from.canPaste, to.canPaste);
  Follow(state.canChooseRuby, from.canChooseRuby, to.canChooseRuby);
  Follow(state.seatEntriesUnsaved, from.seatEntriesUnsaved, to.seatEntriesUnsaved);
  // The clamps come after the tables have followed, since they read the new sizes. std::clamp
  // needs an upper bound not below the lower one, so the seat grid must have at least one column
  // and one row here.
  state.seatCurrentColumn = std::clamp(state.seatCurrentColumn, 0, state.seatGrid.columns - 1);
  state.seatCurrentRow = std::clamp(state.seatCurrentRow, 0, state.seatGrid.rows - 1);
  // The lowest entry row is 1, not 0, and the inner max keeps the bounds in order for a table of 0
  // or 1 rows. With 41 rows, a current row of 60 becomes 40.
  state.entryCurrentRow = std::clamp(state.entryCurrentRow, 1, std::max(1, state.entryList.rows - 1));
}

}  // namespace kumoza
