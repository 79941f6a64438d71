#pragma once

namespace kumoza {

struct AppState;
class Platform;

// "座席番号チェック": every student row must hold a positive seat number and
// no number may occur twice. A passing check copies the numbers into the
// roster's seat fields and makes assembly and saving available; a failing
// one says why, and duplicates are listed in state.duplicateReport. True
// when the check passed.
bool CheckSeatNumbers(AppState& state, Platform& platform);

// "クリア" of the duplicate window: removes every line of the report.
void ClearDuplicateReport(AppState& state);

}  // namespace kumoza
