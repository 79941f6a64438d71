#pragma once

#include <string>

#include "core/formats/LineRecord.h"

namespace kumoza {

struct AppState;
class Platform;

// Sizes that a number-name file can give the entry list. A hand-edited file
// may say anything; no class has more students than the seat grid has desks
// (100 × 100), and no record line of 999 bytes carries more than 500 fields.
inline constexpr int MaxEntryRows = 100 * 100 + 1;  // the header row and one per student
inline constexpr int MaxEntryColumns = 500;

// The number-name file: the entry list with the four name fields of each
// row's student, so that the list and the roster can be restored later.
std::string NumberNameFileText(const AppState& state);
// Writes the file whole; false when it could not be written (the old file,
// if any, is then untouched).
bool WriteNumberNameFile(const AppState& state, const std::string& path);
// Rebuilds the roster, studentCount and the entry list's cells from a file.
// The file is opened before anything changes: OpenFailure(bareName) leaves
// the state exactly as it was.
ReadReport ReadNumberNameFile(AppState& state, const std::string& path, const std::string& bareName);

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
