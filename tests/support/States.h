#pragma once

#include <string>
#include <vector>

#include "core/state/AppState.h"

namespace kumoza::test {

// A state whose settings and seat grid have the size and the texts of `rows`
// (all rows equally long), as after setting the size and typing the desks.
AppState StateWithGrid(const std::vector<std::vector<std::string>>& rows);

// A class of `columns` × `rows` desks numbered 1, 2, … row by row, a student
// at every desk whose seat is the desk's number, seated there, under the
// title "１年１組　座席表（５月１日～）". The first six names are the
// longest the narrowest column of a 12-column chart holds at the smallest
// size (full names of up to 7 full widths, each name and its reading
// together up to 8); the next two are wider than it (a reading of 4 over a
// name of 2, a foreign name in katakana); the last two the longest a roster
// line holds (names of 122 characters under one-character readings, and
// readings of 244 characters over one-character names). Ten names in turn.
AppState ClassOfLongNames(int columns, int rows);

}  // namespace kumoza::test
