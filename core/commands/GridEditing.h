#pragma once

#include <string>
#include <string_view>

namespace kumoza {

struct AppState;

// Small edits that the keys and the settings controls of the main window make
// to the state.

// The Delete key on a desk: the desk's text becomes empty and the desk is
// free, so a name removed from the screen is not printed on the chart either;
// the student it held keeps no seat number in the list and the roster.
void DeleteDesk(AppState& state, int column, int row);

// What a text typed into a cell (UTF-8) is refused for; None when the cell
// can hold it. Every cell is stored in Shift_JIS (CP932), so a character
// CP932 has no code for cannot be kept (FirstCharacterWithoutCp932 names it).
enum class TypedTextRefusal { None, Comma, CharacterWithoutCp932 };

// A desk of the seat grid holds any text CP932 can hold.
TypedTextRefusal CheckDeskText(std::string_view utf8);

// A cell of the entry list holds no comma either: the number-name file
// separates its fields with commas and cannot quote one. The comma is
// checked first.
TypedTextRefusal CheckEntryCellText(std::string_view utf8);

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
