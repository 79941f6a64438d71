#pragma once

#include <string>

namespace kumoza {

struct AppState;
class Platform;

// "保存" below the list: every cell but the student rows' seat cells must hold
// a text; then the save dialog. True when the file was written.
bool SaveNumberNames(AppState& state, Platform& platform);
// "読込": the open dialog with the "オープンエラー" Retry loop.
void LoadNumberNames(AppState& state, Platform& platform);
// "貼付": the clipboard's lines go into the seat column, one per row, from the
// list's current row down.
void PasteSeatNumbers(AppState& state, Platform& platform);
// True when seat numbers typed or pasted, or changed by names moved on the
// chart, since the number-name file was last saved or loaded are still in
// the list: quitting then asks first.
bool HasUnsavedSeatEntries(const AppState& state);
// Asked before those seat numbers would be lost (quitting, loading a roster
// or a list, clearing the list): "保存" saves them, "保存しない" lets them
// go, "キャンセル" keeps them. True when the command may go on.
bool MayLeaveSeatEntries(AppState& state, Platform& platform);

// "クリア" below the list: empties the student rows and leaves one.
void ClearEntryList(AppState& state);
// The same, after asking when unsaved seat numbers would be lost.
void ClearEntryList(AppState& state, Platform& platform);

}  // namespace kumoza
