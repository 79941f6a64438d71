#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/commands/Roster.h"
#include "core/state/CellTable.h"

namespace kumoza {

inline constexpr std::int32_t NoStudent = -1;
inline constexpr int SeatOccupantSize = 100;

// One entry of the MoveQueue: the text the desk showed and its SeatOccupant value.
struct MovedName {
  std::string text;
  std::int32_t occupant = NoStudent;
  bool operator==(const MovedName&) const = default;
};

// The class data: what the teacher's commands change and what undo takes
// back, listed here once. Texts are Shift_JIS bytes. A value of it is one
// step's snapshot; AppState adds the choices and the view state.
struct ClassWork {
  ClassWork();  // a fresh start

  std::string title;  // "１年１組　座席表（５月１日～）"
  // The settings page's grid size and desk count.
  int columns = 5;
  int rows = 7;
  int totalDesks = 35;
  CellTable seatGrid{5, 7, {}};
  std::array<std::array<std::int32_t, SeatOccupantSize>, SeatOccupantSize> seatOccupant;  // [column][row]
  // Entry list: 3 columns, header row plus one empty row at start.
  CellTable entryList{3, 2, {}};
  std::vector<Student> roster;
  int studentCount = 0;
  // Lines of the duplicate window's memo: one empty line at start.
  std::vector<std::string> duplicateReport{std::string()};
  // Names in hand while they are moved.
  std::deque<MovedName> moveQueue;
  // What the commands allow next.
  bool canShowRoster = false;
  bool canAssemble = false;
  bool canOutput = false;
  bool canCheck = false;
  bool canShowDuplicates = false;
  bool canSaveEntries = false;
  bool canPaste = false;
  bool canChooseRuby = false;
  // Seat numbers were typed or pasted since the number-name file was last
  // saved or loaded: quitting asks before they are lost. It follows the steps
  // back and forth, but a change of it alone (a save) is no step of its own.
  bool seatEntriesUnsaved = false;

  bool operator==(const ClassWork&) const = default;
};

struct AppState;

// True when `to` differs from `from` in more than whether entries are unsaved.
bool WorkChanged(const ClassWork& from, const ClassWork& to);

// Makes the state go from `from` to `to`: every part that differs between the
// two takes its value in `to`; every other part keeps what it holds now. So
// undoing one step takes back that step's changes and nothing that happened
// outside the steps, such as a new grid size from the settings page. The
// sizes of the two tables count as parts of their own, apart from their
// texts. The current cells of both grids are kept inside the sizes.
void ApplyChange(AppState& state, const ClassWork& from, const ClassWork& to);

}  // namespace kumoza
