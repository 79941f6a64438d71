#pragma once

#include <string>
#include <vector>

#include "output/Document.h"

namespace kumoza {

struct AppState;
class Platform;

// The lottery slips ("KujiHiki.tex"): one framed slip with the number and a
// name field for every desk below 500, row by row, three to a line.
std::string LotterySlipsText(const AppState& state);
DocumentContent LotterySlipsContent(const AppState& state);
std::string LotterySlipsText(const DocumentContent& content);

// The seat-number sheet: the grid as a ruled table with each desk's number,
// reserved desks (500 and more) blank, the teacher's desk below it.
std::string SeatNumberSheetText(const AppState& state);
DocumentContent SeatNumberSheetContent(const AppState& state);
std::string SeatNumberSheetText(const DocumentContent& content);

// "座席番号保存": once every desk holds a number, asks for the sheet's path P
// and writes the sheet at P, the seat-number file at P with ".zbn" and the
// slips as "KujiHiki.tex" in P's folder. A KujiHiki.tex there that another
// sheet saved is replaced only after the teacher says yes; "いいえ" writes
// nothing. The three files are replaced together or not at all: when any of
// them cannot be written, none is replaced and one message names each such
// file and why. Returns the documents written (the sheet and the slips), for
// typesetting; none when the save failed.
std::vector<WrittenDocument> SaveSeatNumbers(AppState& state, Platform& platform);

// Before a numbering made by "座席番号発生" and never saved would be lost
// (quitting, loading a seat-number file): asks whether to save it. True when
// it may go: saved (the documents written are added to `written`) or given
// up; false when the teacher cancels or the save did not happen.
bool MayLeaveNumbering(AppState& state, Platform& platform, std::vector<WrittenDocument>& written);

}  // namespace kumoza
