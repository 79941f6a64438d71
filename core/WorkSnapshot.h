#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/AppState.h"

namespace kumoza {

// The class data as one value: what the teacher's commands change and what
// undo takes back. The view sizes, the timers' counters, the working folder,
// the random generator and the settings-page choices are not part of it.
struct WorkSnapshot {
  std::string title;
  int columns = 0;
  int rows = 0;
  int totalDesks = 0;
  CellTable seatGrid;
  std::array<std::array<std::int32_t, SeatOccupantSize>, SeatOccupantSize> seatOccupant{};
  CellTable entryList;
  std::vector<Seito> roster;
  int studentCount = 0;
  std::vector<std::int32_t> enteredSeats;
  std::vector<std::int32_t> duplicateSeats;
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
  bool seatEntriesUnsaved = false;

  bool operator==(const WorkSnapshot&) const = default;
};

WorkSnapshot TakeSnapshot(const AppState& state);
// Puts the snapshot back; the current cells of both grids are kept inside
// the restored sizes.
void RestoreSnapshot(AppState& state, const WorkSnapshot& snapshot);

}  // namespace kumoza
