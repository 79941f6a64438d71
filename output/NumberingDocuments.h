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
// nothing. Every file is attempted; one message
// afterwards names each file that could not be written. Returns the documents
// written (the sheet and the slips), for typesetting.
std::vector<WrittenDocument> SaveSeatNumbers(AppState& state, Platform& platform);

}  // namespace kumoza
