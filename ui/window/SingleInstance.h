#pragma once

// One copy of the program at a time: the instance lock of the executable is
// taken at start and given back on quitting.

#include <string>

namespace kumoza {

struct AppState;
class Platform;

// Takes the lock for the executable at `executablePath` into the state.
// False, after telling the teacher, when another copy holds it; a lock that
// cannot be made at all lets the program run anyway.
bool StartSingleInstance(AppState& state, Platform& platform, const std::string& executablePath);
// Gives the lock back (nothing when none is held).
void EndSingleInstance(AppState& state);

}  // namespace kumoza
