#pragma once

#include <string>

#include "core/formats/LineRecord.h"

namespace kumoza {

struct AppState;

// The seat-number file ("*.zbn"): the title, the grid size and one "$" line
// of numbers per grid row, so that a numbering can be loaded again later.

// The whole file: the two header lines, "D," + title, "C," + columns,
// "R," + rows, then per row "$," and each desk's number followed by ",".
// Every desk's text is written as its whole-number value; the save command
// makes sure that each one converts before it calls this.
std::string SeatNumberFileText(const AppState& state);

// Saves SeatNumberFileText whole at `path`; false when it could not be written.
bool WriteSeatNumberFile(const AppState& state, const std::string& path);

// Applies a seat-number file to the state, record by record in file order:
// "D" the title (everything after the first comma; nothing after it leaves
// the title alone), "C" and "R" the grid size (clamped to 1..12, the grid
// follows at once), the k-th "$" line row k of the grid; a desk that takes a
// value seats nobody. Cells inside the size the file holds no value for keep
// their texts; outside it, only what the file put there is kept and no desk
// seats anybody (once the file gave a size or a row). OpenFailure(bareName)
// when the file cannot be opened; nothing has changed then.
ReadReport ReadSeatNumberFile(AppState& state, const std::string& path, const std::string& bareName);

}  // namespace kumoza
