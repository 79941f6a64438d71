#pragma once

#include <string>

namespace kumoza {

struct AppState;

// Small edits that the keys and the settings controls of the main window make
// to the state.

// The Delete key on a desk: the desk's text becomes empty and the desk is
// free, so a name removed from the screen is not printed on the chart either.
void DeleteDesk(AppState& state, int column, int row);

// A cell of the entry list edited in place (already CP932). A seat number
// typed in counts as unsaved work until the list is saved or loaded.
void EditEntryCell(AppState& state, int column, int row, std::string text);

// The Delete key in the entry list: the seat cell of the row becomes empty.
// The header row is never touched.
void DeleteEntrySeat(AppState& state, int row);

// The Enter key: the entry list's current row moves one row down, unless it
// is already on the last row.
void MoveEntryRowDown(AppState& state);

// The columns and rows up-downs of the settings page: the setting changes and
// the total of desks follows. The seat grid keeps its size until the page is
// switched.
void ChangeColumns(AppState& state, int columns);
void ChangeRows(AppState& state, int rows);

// The page switch: the seat grid takes the size of the settings.
void FitSeatGridToSettings(AppState& state);

}  // namespace kumoza
