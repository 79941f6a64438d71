#pragma once

#include <string>

#include "core/formats/FileErrors.h"

namespace kumoza {

struct AppState;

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

}  // namespace kumoza
