#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/state/CellTable.h"
#include "core/state/Random.h"
#include "core/commands/Roster.h"
#include "core/text/Sjis.h"

namespace kumoza {

enum class NamingMode { FullName, SurnameOnly };
enum class RubyMode { WithoutRuby, WithRuby };

inline constexpr std::int32_t NoStudent = -1;
inline constexpr int ReservedSeatThreshold = 500;
inline constexpr int SeatOccupantSize = 100;
inline constexpr int MinGridSize = 1;
inline constexpr int MaxGridSize = 12;

// What the teacher's-desk panel shows: Resting while no cut name waits to be
// pasted; while names wait, it blinks between BlinkOn and BlinkOff. The
// windows give each its colour.
enum class DeskPanelColour { Resting, BlinkOn, BlinkOff };

// One entry of the MoveQueue: the text the desk showed and its SeatOccupant value.
struct MovedName {
  std::string text;
  std::int32_t occupant = NoStudent;
  bool operator==(const MovedName&) const = default;
};

// Everything the program knows between two commands. Texts are Shift_JIS bytes.
struct AppState {
  AppState();

  // Settings page.
  std::string title;  // "１年１組　座席表（５月１日～）"
  int columns = 5;
  int rows = 7;
  int totalDesks = 35;
  NamingMode namingMode = NamingMode::FullName;
  RubyMode rubyMode = RubyMode::WithRuby;

  // Seat grid with its view sizes.
  CellTable seatGrid{5, 7, {}};
  int tableWidth = 420;
  int tableHeight = 215;
  int cellWidth = 80;
  int cellHeight = 24;
  int fontSize = 10;
  std::array<std::array<std::int32_t, SeatOccupantSize>, SeatOccupantSize> seatOccupant;  // [column][row]

  // Entry list: 3 columns, header row plus one empty row at start.
  CellTable entryList{3, 2, {}};
  int entryCurrentColumn = 1;  // the list view's current cell
  int entryCurrentRow = 1;
  // Seat numbers were typed or pasted since the number-name file was last
  // saved or loaded: quitting asks before they are lost.
  bool seatEntriesUnsaved = false;

  // Students.
  std::vector<Student> roster;
  int studentCount = 0;
  std::vector<std::int32_t> enteredSeats;
  std::vector<std::int32_t> duplicateSeats;
  // Lines of the duplicate window's memo: one empty line at start.
  std::vector<std::string> duplicateReport{std::string()};

  // Name moving.
  std::deque<MovedName> moveQueue;
  int blinkCounter = 0;
  DeskPanelColour deskPanelColour = DeskPanelColour::Resting;

  // Command flags.
  bool canShowRoster = false;
  bool canAssemble = false;
  bool canOutput = false;
  bool canCheck = false;
  bool canShowDuplicates = false;
  bool canSaveEntries = false;
  bool canPaste = false;
  bool canChooseRuby = false;

  // Mascot.
  int mascotTick = 0;
  int mascotFrame = 0;

  // The folder chosen in the last file dialog; bare names are resolved against it.
  // Empty means the process's current folder.
  std::string workingFolder;

  // The handle of the single-instance lock (a file descriptor), -1 when none is held.
  int instanceLockHandle = -1;

  // The shared pseudo-random generator (numbering and the mascot).
  RandomGenerator random;

  // The current seat grid cell, chosen in its view.
  int seatCurrentColumn = 0;
  int seatCurrentRow = 0;

  // The SeatOccupant entry of a desk, NoStudent outside the table.
  std::int32_t OccupantAt(int column, int row) const;
  void SetOccupant(int column, int row, std::int32_t value);
};

}  // namespace kumoza
