#include "core/commands/GridEditing.h"

#include "core/commands/Assembly.h"
#include "core/state/AppState.h"
#include "core/text/Sjis.h"

namespace kumoza {

void DeleteDesk(AppState& state, int column, int row) {
  // A student taken off the chart sits at no desk: the list shows no seat
  // for them, as for a name cut off a desk.
  const std::int32_t student = SeatedStudent(state, column, row);
  state.seatGrid.Set(column, row, std::string());
  state.SetOccupant(column, row, NoStudent);
  if (student != NoStudent) SetSeatOfStudent(state, student, std::string());
}

TypedTextRefusal CheckDeskText(std::string_view utf8) {
  return EncodeCp932(utf8) ? TypedTextRefusal::None : TypedTextRefusal::CharacterWithoutCp932;
}

TypedTextRefusal CheckEntryCellText(std::string_view utf8) {
  if (utf8.find(',') != std::string_view::npos) return TypedTextRefusal::Comma;
  return CheckDeskText(utf8);
}

void EditEntryCell(AppState& state, int column, int row, std::string text) {
  if (row < 1 || column < 1) return;  // the header and the attendance numbers are fixed
  if (column == 1 && !text.empty() && text != state.entryList.At(column, row)) state.seatEntriesUnsaved = true;
  state.entryList.Set(column, row, std::move(text));
}

void DeleteEntrySeat(AppState& state, int row) {
  if (row < 1) return;  // the header row keeps its captions
  state.entryList.Set(1, row, std::string());
}

void MoveEntryRowDown(AppState& state) {
  if (state.entryCurrentRow < state.entryList.rows - 1) ++state.entryCurrentRow;
}

void ChangeColumns(AppState& state, int columns) {
  state.columns = columns;
  state.totalDesks = state.columns * state.rows;
}

void ChangeRows(AppState& state, int rows) {
  state.rows = rows;
  state.totalDesks = state.columns * state.rows;
}

void FitSeatGridToSettings(AppState& state) { state.seatGrid.Resize(state.columns, state.rows); }

}  // namespace kumoza
