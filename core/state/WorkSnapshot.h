#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/state/AppState.h"

namespace kumoza {

// The class data as one value: what the teacher's commands change and what
// undo takes back. The view sizes, the timers' counters, the working folder,
// the random generator, the settings-page choices and the check's scratch
// lists are not part of it.
struct WorkSnapshot {
  std::string title;
  int columns = 0;
  int rows = 0;
  int totalDesks = 0;
  CellTable seatGrid;
  std::array<std::array<std::int32_t, SeatOccupantSize>, SeatOccupantSize> seatOccupant{};
  CellTable entryList;
  std::vector<Student> roster;
  int studentCount = 0;
  std::vector<std::string> duplicateReport;
  std::deque<MovedName> moveQueue;
  bool canShowRoster = false;
  bool canAssemble = false;
  bool canOutput = false;
  bool canCheck = false;
  bool canShowDuplicates = false;
  bool canSaveEntries = false;
  bool canPaste = false;
  bool canChooseRuby = false;
  // Follows the steps back and forth, but a change of it alone (a save) is
  // no step of its own.
  bool seatEntriesUnsaved = false;

  bool operator==(const WorkSnapshot&) const = default;
};

WorkSnapshot TakeSnapshot(const AppState& state);

// True when `to` differs from `from` in more than whether entries are unsaved.
bool WorkChanged(const WorkSnapshot& from, const WorkSnapshot& to);

// Makes the state go from `from` to `to`: every part that differs between the
// two takes its value in `to`; every other part keeps what it holds now. So
// undoing one step takes back that step's changes and nothing that happened
// outside the steps, such as a new grid size from the settings page. The
// sizes of the two tables count as parts of their own, apart from their
// texts. The current cells of both grids are kept inside the sizes.
void ApplyChange(AppState& state, const WorkSnapshot& from, const WorkSnapshot& to);

}  // namespace kumoza
