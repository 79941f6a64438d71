#include "output/NumberingDocuments.h"

#include <memory>
#include <optional>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/system/FileSystem.h"
#include "core/system/Platform.h"
#include "core/commands/SeatNumberFile.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "core/text/WholeNumber.h"
#include "output/Document.h"
#include "output/TitleBox.h"

namespace kumoza {
namespace {

bool IsReserved(std::int32_t value) { return value >= ReservedSeatThreshold; }

std::int32_t DeskValue(const AppState& state, int column, int row) {
  return WholeNumberOrMinusOne(state.seatGrid.At(column, row));
}

void WriteSlip(LineWriter& out, std::int32_t value) {
  const std::string& blankRow = Cp932Literal(u8"　　　　　　　 \\\\");
  out.Line("\\fbox{\\begin{tabular}{|c|}\\hline");
  out.Line(blankRow);
  out.Line("{\\Huge\\Bf ", DecimalText(value), "}\\\\ ");
  out.Line(blankRow);
  out.Line(blankRow);
  out.Line(Cp932Literal(u8"\\underline{氏名　　　　　} \\\\"));
  out.Line(blankRow, " \\hline");
  out.Line("\\end{tabular}}");
  out.Line("\\hspace{4zw}");
}

// The first desk, row by row, whose text is not a usable number.
struct Desk {
  int column;
  int row;
};
std::optional<Desk> FirstDeskWithoutNumber(const AppState& state) {
  for (int r = 0; r < state.seatGrid.rows; ++r) {
    for (int c = 0; c < state.seatGrid.columns; ++c) {
      if (DeskValue(state, c, r) == -1) return Desk{c, r};
    }
  }
  return std::nullopt;
}

std::string DeskWithoutNumberText(Desk desk) {
  return Utf8(u8"すべての机に座席番号が入っていないと保存できません。\n左から ") + DecimalText(desk.column + 1) +
         Utf8(u8" 列目、上から ") + DecimalText(desk.row + 1) +
         Utf8(u8" 行目の机に座席番号（-1 以外の整数）を入れてください。");
}

// The whole of a small file; nothing when it is missing, unreadable or
// larger than `limit` bytes.
std::optional<std::string> SmallFileText(const std::string& path, std::size_t limit) {
  InputFile file(path);
  if (!file.IsOpen()) return std::nullopt;
  std::string text;
  char buffer[16384];
  for (;;) {
    std::ptrdiff_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) return std::nullopt;
    if (n == 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
    if (text.size() > limit) return std::nullopt;
  }
}

// Whether the slips file at `slipsPath` may be replaced by `slips` without a
// question: there is none, it holds these slips already, or it holds the
// slips of the numbering saved before at this sheet's seat-number file (the
// same class numbered again). Slips of another sheet in the same folder are
// another class's, and the teacher is asked first.
bool SlipsAreThisSheets(const AppState& state, const std::string& slipsPath, const std::string& slips,
                        const std::string& numbersPath) {
  constexpr std::size_t LargestSlips = 1024 * 1024;  // 144 slips are some 20 KB
  if (!PathExists(slipsPath)) return true;
  auto existing = SmallFileText(slipsPath, LargestSlips);
  if (!existing) return false;
  if (*existing == slips) return true;
  if (!PathExists(numbersPath)) return false;
  auto earlier = std::make_unique<AppState>(state);
  try {
    ReadSeatNumberFile(*earlier, numbersPath, BareNameOf(numbersPath));
  } catch (const std::exception&) {
    return false;
  }
  return LotterySlipsText(*earlier) == *existing;
}

}  // namespace

std::string LotterySlipsText(const AppState& state) {
  TexEscaper tex;
  LineWriter out;
  WritePreamble(out, DocumentKind::LotterySlips);
  // The title stands in a comment only, so nothing in it is typeset; it is
  // written ready to typeset all the same, for a teacher who takes the "%%%" away.
  out.Line("%%% \\fbox{\\huge\\bfseries ", tex(state.title), "}");
  out.Line("%%% \\renewcommand{\\arraystretch}{1.5}");
  out.Line("%%% \\setlength{\\tabcolsep}{0.15in}");
  out.Line("");
  out.Line("\\vspace{2zh}");
  int count = 0;
  for (int r = 0; r < state.seatGrid.rows; ++r) {
    for (int c = 0; c < state.seatGrid.columns; ++c) {
      std::int32_t value = DeskValue(state, c, r);
      if (IsReserved(value)) continue;  // a reserved desk is not drawn
      WriteSlip(out, value);
      if (++count % 3 == 0) {
        // Three slips make a line: end the paragraph and leave space below.
        out.Line("");
        out.Line("");
        out.Line("\\vspace{4zh}");
      }
    }
  }
  out.Line("\\end{document}");
  return tex.Finish(out);
}

std::string SeatNumberSheetText(const AppState& state) {
  const CellTable& grid = state.seatGrid;
  TexEscaper tex;
  LineWriter out;
  WritePreamble(out, DocumentKind::SeatNumberSheet);
  out.Line("\\begin{center}");
  WriteTitleBox(out, state.title, Cp932Literal(u8"(座席番号)"), TextWidthPoints(DocumentKind::SeatNumberSheet), tex);
  out.Line("\\renewcommand{\\arraystretch}{2}");
  out.Line("\\setlength{\\tabcolsep}{0.3in}");
  out.Line("");
  out.Line("\\vspace{2zh}");
  out.Line(TableHead(grid.columns));
  for (int r = 0; r < grid.rows; ++r) {
    std::string line;
    for (int c = 0; c < grid.columns; ++c) {
      std::int32_t value = DeskValue(state, c, r);
      if (!IsReserved(value)) line += "{\\Bf " + DecimalText(value) + "}";  // a reserved desk stays blank
      line += c + 1 < grid.columns ? "&" : "\\\\ \\hline";
    }
    out.Line(line);
  }
  out.Line("\\end{tabular}");
  out.Line("");
  out.Line("\\vspace{2zh}");
  out.Line(Cp932Literal(u8"\\fbox{\\huge\\bfseries 教　卓}"));
  out.Line("\\end{center}");
  out.Line("");
  out.Line("\\end{document}");
  return tex.Finish(out);
}

std::vector<WrittenDocument> SaveSeatNumbers(AppState& state, Platform& platform) {
  // 1. Every desk must hold a number; otherwise nothing is asked or written.
  if (auto desk = FirstDeskWithoutNumber(state)) {
    platform.ShowMessage(DeskWithoutNumberText(*desk));
    return {};
  }

  // 2. The sheet's path, with overwrite confirmation.
  FileDialogSpec dialog{Utf8(u8"LaTeX ファイル|*.tex"), "tex", "SekiBan.tex", true};
  auto sheetPath = ChooseSavePath(state, platform, dialog);
  if (!sheetPath) return {};

  // 3. The slips have one name in every folder: slips another sheet of this
  // folder saved are replaced only when the teacher says so.
  std::string numbersPath = WithExtension(*sheetPath, ".zbn");
  std::string slipsPath = InWorkingFolder(state, "KujiHiki.tex");
  const std::string slips = LotterySlipsText(state);
  if (*sheetPath != slipsPath && !SlipsAreThisSheets(state, slipsPath, slips, numbersPath) &&
      !platform.AskYesNo(Utf8(u8"このフォルダーの KujiHiki.tex は、別の座席番号表のくじです。\n"
                               u8"置き換えると、そのくじ（と PDF）は元に戻せません。置き換えますか？"))) {
    platform.ShowMessage(Utf8(u8"何も保存しませんでした。別のクラスの座席番号は、別のフォルダーに保存してください。"));
    return {};
  }

  // 4. Sheet, seat-number file, slips, in this order; every one is attempted.
  std::vector<std::string> unwritten;
  std::vector<WrittenDocument> written;
  if (SaveWholeFile(*sheetPath, SeatNumberSheetText(state))) {
    written.push_back({*sheetPath, DocumentKind::SeatNumberSheet});
  } else {
    unwritten.push_back(*sheetPath);
  }
  if (!WriteSeatNumberFile(state, numbersPath)) unwritten.push_back(numbersPath);
  if (SaveWholeFile(slipsPath, slips)) {
    written.push_back({slipsPath, DocumentKind::LotterySlips});
  } else {
    unwritten.push_back(slipsPath);
  }

  if (!unwritten.empty()) platform.ShowMessage(messages::FilesNotWritten(unwritten));
  // A sheet chosen as "….zbn" or as "KujiHiki.tex" was replaced by the later file.
  if (*sheetPath == numbersPath || *sheetPath == slipsPath) {
    std::erase_if(written, [](const WrittenDocument& d) { return d.kind == DocumentKind::SeatNumberSheet; });
  }
  return written;
}

}  // namespace kumoza
