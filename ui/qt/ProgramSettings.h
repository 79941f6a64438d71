#pragma once

namespace kumoza {

struct AppState;

// What the program remembers between runs, in the user's settings of the
// application (QSettings with the organisation and application names set at
// start-up): the sizes of the seat grid's view and the last working folder.

// Takes the remembered values into the state. A value outside its range is
// brought into it; a folder that no longer exists is not taken.
void RecallSettings(AppState& state);
// Remembers the five view sizes.
void RememberViewSizes(const AppState& state);
// Remembers the working folder, when one was chosen.
void RememberWorkingFolder(const AppState& state);

}  // namespace kumoza
