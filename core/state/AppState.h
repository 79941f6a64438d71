#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/state/ClassWork.h"
#include "core/state/Random.h"
#include "core/text/Sjis.h"

namespace kumoza {

enum class NamingMode { FullName, SurnameOnly };
enum class RubyMode { WithoutRuby, WithRuby };

inline constexpr int ReservedSeatThreshold = 500;
inline constexpr int MinGridSize = 1;
inline constexpr int MaxGridSize = 12;

// What the teacher's-desk panel shows: Resting while no cut name waits to be
// pasted; while names wait, it blinks between BlinkOn and BlinkOff. The
// windows give each its colour.
enum class DeskPanelColour { Resting, BlinkOn, BlinkOff };

// Everything the program knows between two commands: the class data, the
// settings page's choices and the view state. Texts are Shift_JIS bytes.
struct AppState : ClassWork {
  NamingMode namingMode = NamingMode::FullName;
  RubyMode rubyMode = RubyMode::WithRuby;

  // The list view's current cell.
  int entryCurrentColumn = 1;
  int entryCurrentRow = 1;

  // The check's scratch lists.
  std::vector<std::int32_t> enteredSeats;
  std::vector<std::int32_t> duplicateSeats;

  // Name moving.
  int blinkCounter = 0;
  DeskPanelColour deskPanelColour = DeskPanelColour::Resting;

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

  // The chart's kind as written: with readings only while the students'
  // readings are known (the choice is open) and chosen.
  RubyMode ChartRubyMode() const { return canChooseRuby ? rubyMode : RubyMode::WithoutRuby; }

  // The SeatOccupant entry of a desk, NoStudent outside the table.
  std::int32_t OccupantAt(int column, int row) const;
  void SetOccupant(int column, int row, std::int32_t value);
};

// A new numbering or seating is made for the grid as it is now: the desks
// outside its current size lose their texts and students, so that growing
// the grid again brings back no number or student of an older one.
void ForgetDesksOutsideGrid(AppState& state);

}  // namespace kumoza
