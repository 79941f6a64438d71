#pragma once

// Every message of writing the printed documents, in one place: one function
// per message, named after when it is shown. The texts are UTF-8, written
// Utf8(u8"…") as the core writes its own.

#include <string>

#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"

namespace kumoza::messages {

// The save dialog's file type for every document.
inline std::string LatexFileType() { return Utf8(u8"LaTeX ファイル|*.tex"); }

// Saving the seat numbers with a desk that holds none; `column` and `row`
// count from 0.
inline std::string DeskWithoutSeatNumber(int column, int row) {
  return Utf8(u8"すべての机に座席番号が入っていないと保存できません。\n左から ") + DecimalText(column + 1) +
         Utf8(u8" 列目、上から ") + DecimalText(row + 1) +
         Utf8(u8" 行目の机に座席番号（-1 以外の整数）を入れてください。");
}

// A lottery number stands on two desks (columns and rows from 0).
inline std::string SeatNumberOnTwoDesks(int number, int firstColumn, int firstRow, int secondColumn, int secondRow) {
  return Utf8(u8"座席番号 ") + DecimalText(number) + Utf8(u8" が 2 つの机にあるので保存できません（左から ") +
         DecimalText(firstColumn + 1) + Utf8(u8" 列目・上から ") + DecimalText(firstRow + 1) + Utf8(u8" 行目と、左から ") +
         DecimalText(secondColumn + 1) + Utf8(u8" 列目・上から ") + DecimalText(secondRow + 1) +
         Utf8(u8" 行目）。\n同じ番号のくじが 2 枚できてしまいます。どちらかの番号を直すか、クリアしてから座席番号発生をやり直してください。");
}

// The folder's KujiHiki.tex holds the slips of another sheet.
inline std::string ReplaceAnotherSheetsSlips() {
  return Utf8(u8"このフォルダーの KujiHiki.tex は、別の座席番号表のくじです。\n"
              u8"置き換えると、そのくじ（と PDF）は元に戻せません。置き換えますか？");
}

// … and the teacher said no.
inline std::string SeatNumbersOfAnotherClassNotSaved() {
  return Utf8(u8"何も保存しませんでした。別のクラスの座席番号は、別のフォルダーに保存してください。");
}

// "座席番号保存" replaced none of its three files, because the files in
// `reasons` (one a line, with why) could not be written.
inline std::string SeatNumbersNotSaved(const std::string& reasons) {
  return Utf8(u8"座席番号を保存できませんでした。次のファイルを書き込めないため、"
              u8"座席番号表・座席番号ファイル・くじのどれも置き換えず、前のままにしてあります。\n") +
         reasons;
}

// Writing the chart while names wait in the move queue; `names` holds one
// line per student, each begun with a full-width space.
inline std::string ChartWithoutMovingNames(const std::string& names) {
  return Utf8(u8"次の生徒の名前は移動の途中で、座席表に載りません。\n") + names +
         Utf8(u8"このまま座席表を出力しますか？");
}

// Writing the chart while no desk holds a student (no assembly yet).
inline std::string ChartWithoutStudents() {
  return Utf8(u8"どの机にも生徒がいません（「座席表作成」がまだです）。"
              u8"このまま出力すると、氏名のない座席表になります。\n\n"
              u8"氏名のない座席表を出力しますか？");
}

}  // namespace kumoza::messages
