#pragma once

#include <string>
#include <vector>

#include "core/state/Student.h"

namespace kumoza {

struct AppState;
class Platform;

// Student i of the roster, or an empty record where the roster does not reach.
const Student& StudentAt(const AppState& state, int index);

// Whether the students' readings are known, so that the chart may have them:
// the first student has a reading of the surname.
bool RosterHasReadings(const AppState& state);

// "生徒氏名読込": choose and read a roster file.
void OpenRoster(AppState& state, Platform& platform);
// Reads the roster file at `path` as "生徒氏名読込" does after its dialog;
// a failure is told to the user. True when it was read.
bool LoadRosterFile(AppState& state, Platform& platform, const std::string& path);
// "生徒氏名表示": fill the entry list from the roster. A seat number already
// in the list stays with the student it was entered for (the same number
// and name), in whichever row that student now stands; a row that shows
// another student has no seat number. Returns how many seat numbers found
// no student in the roster and were left out.
int ShowRoster(AppState& state);
// The same, telling the teacher of seat numbers left out and of more students
// than the grid has desks for.
void ShowRoster(AppState& state, Platform& platform);

}  // namespace kumoza
