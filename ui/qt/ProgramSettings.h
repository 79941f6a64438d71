#pragma once

#include "ui/window/ViewSizes.h"

namespace kumoza {

struct AppState;

// What the program remembers between runs, in the user's settings of the
// application (QSettings with the organisation and application names set at
// start-up): the sizes of the seat grid's view and the last working folder.

// The remembered view sizes; a value outside its range is brought into it,
// one never remembered keeps its default.
ViewSizes RecallViewSizes();
// Remembers the five view sizes.
void RememberViewSizes(const ViewSizes& sizes);
// Takes the remembered working folder into the state, unless it no longer exists.
void RecallWorkingFolder(AppState& state);
// Remembers the working folder, when one was chosen.
void RememberWorkingFolder(const AppState& state);

}  // namespace kumoza
