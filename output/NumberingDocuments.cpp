#include "output/NumberingDocuments.h"

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/system/FileSystem.h"
#include "core/system/Platform.h"
#include "core/formats/SeatNumberFile.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "core/text/WholeNumber.h"
#include "output/DeskTableFit.h"
#include "output/Document.h"
#include "output/DocumentGeometry.h"
#include "output/Messages.h"
#include "output/TitleBox.h"

namespace kumoza {
namespace {

std::int32_t DeskValue(const AppState& state, int column, int row) {
  return WholeNumberOrMinusOne(state.seatGrid.At(column, row));
}

std::string FullWidthSpaces(int count) {
  std::string spaces;
  for (int i = 0; i < count; ++i) spaces += Cp932Literal(u8"　");
  return spaces;
}

void WriteSlip(LineWriter& out, const SlipGeometry& slip, std::int32_t value) {
  // A blank row as wide as the slip; the name field is as wide, "氏名" and its line.
  const std::string blankRow = FullWidthSpaces(slip.widthZw) + " \\\\";
  const std::string nameRow =
      "\\underline{" + Cp932Literal(u8"氏名") + FullWidthSpaces(slip.widthZw - 2) + "} \\\\";
  out.Line("\\fbox{\\begin{tabular}{|c|}\\hline");
  for (int row = 0; row < slip.rows; ++row) {
    const bool last = row + 1 == slip.rows;
    if (row == slip.numberRow) {
      out.Line("{\\", slip.numberText.command, "\\Bf ", DecimalText(value), "}\\\\ ");
    } else if (row == slip.nameRow) {
      out.Line(nameRow);
    } else {
      out.Line(blankRow, last ? " \\hline" : "");
    }
  }
  out.Line("\\end{tabular}}");
  out.Line("\\hspace{", std::to_string(slip.spaceAfterSlipZw), "zw}");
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

// The first lottery number (below 500) that a second desk holds too, with
// both desks, row by row: its slip would be printed twice.
struct RepeatedNumber {
  int number;
  Desk first;
  Desk second;
};
std::optional<RepeatedNumber> FirstRepeatedLotteryNumber(const AppState& state) {
  std::map<int, Desk> seen;
  for (int r = 0; r < state.seatGrid.rows; ++r) {
    for (int c = 0; c < state.seatGrid.columns; ++c) {
      const int value = DeskValue(state, c, r);
      if (value == -1 || IsReservedDesk(value)) continue;
      const auto [at, added] = seen.emplace(value, Desk{c, r});
      if (!added) return RepeatedNumber{value, at->second, Desk{c, r}};
    }
  }
  return std::nullopt;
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

DocumentContent LotterySlipsContent(const AppState& state) {
  DocumentContent content;
  content.title = state.title;
  for (int r = 0; r < state.seatGrid.rows; ++r) {
    for (int c = 0; c < state.seatGrid.columns; ++c) {
      std::int32_t value = DeskValue(state, c, r);
      if (!IsReservedDesk(value)) content.slipNumbers.push_back(value);  // a reserved desk gets no slip
    }
  }
  return content;
}

std::string LotterySlipsText(const DocumentContent& content) {
  const SlipGeometry& slip = *GeometryOf(DocumentKind::LotterySlips).slips;
  TexEscaper tex;
  LineWriter out;
  WritePreamble(out, DocumentKind::LotterySlips);
  // The title stands in a comment only, so nothing in it is typeset; it is
  // written ready to typeset all the same, for a teacher who takes the "%%%" away.
  out.Line("%%% \\fbox{\\huge\\bfseries ", tex(content.title), "}");
  out.Line("%%% \\renewcommand{\\arraystretch}{1.5}");
  out.Line("%%% \\setlength{\\tabcolsep}{0.15in}");
  out.Line("");
  out.Line("\\vspace{", std::to_string(slip.spaceAboveFirstLineZh), "zh}");
  int count = 0;
  for (std::int32_t value : content.slipNumbers) {
    WriteSlip(out, slip, value);
    if (++count % slip.perLine == 0) {
      // A line full: end the paragraph and leave space below.
      out.Line("");
      out.Line("");
      out.Line("\\vspace{", std::to_string(slip.spaceBetweenLinesZh), "zh}");
    }
  }
  out.Line("\\end{document}");
  return tex.Finish(std::move(out));
}

std::string LotterySlipsText(const AppState& state) { return LotterySlipsText(LotterySlipsContent(state)); }

DocumentContent SeatNumberSheetContent(const AppState& state) {
  const CellTable& grid = state.seatGrid;
  DocumentContent content;
  content.title = state.title;
  content.columns = grid.columns;
  content.rows = grid.rows;
  content.pages.emplace_back();
  for (int r = 0; r < grid.rows; ++r) {
    for (int c = 0; c < grid.columns; ++c) {
      std::int32_t value = DeskValue(state, c, r);
      DeskContent desk;
      if (!IsReservedDesk(value)) desk.text = DecimalText(value);  // a reserved desk stays blank
      content.pages.back().push_back(std::move(desk));
    }
  }
  return content;
}

std::string SeatNumberSheetText(const DocumentContent& content) {
  const DocumentGeometry& geometry = GeometryOf(DocumentKind::SeatNumberSheet);
  const DeskTableGeometry& table = *geometry.deskTable;
  const DeskTableSetting setting = FitDeskTable(geometry, content);
  TexEscaper tex;
  LineWriter out;
  WritePreamble(out, DocumentKind::SeatNumberSheet, setting);
  out.Line("\\begin{center}");
  WriteTitleBox(out, content.title, SubtitleOf(DocumentKind::SeatNumberSheet), TextWidthPoints(DocumentKind::SeatNumberSheet), tex);
  out.Line("\\renewcommand{\\arraystretch}{", WrittenFigure(setting.rowStretch), "}");
  out.Line("\\setlength{\\tabcolsep}{", setting.columnPadding.Text(), "}");
  out.Line("");
  out.Line("\\vspace{", std::to_string(table.spaceBelowTitleZh), "zh}");
  out.Line(TableHead(content.columns));
  for (int r = 0; r < content.rows; ++r) {
    std::string line;
    for (int c = 0; c < content.columns; ++c) {
      const DeskContent& desk = content.pages[0][static_cast<std::size_t>(r * content.columns + c)];
      if (DeskTextCondensing(geometry, setting, desk) < 1) line += CondensedTextOpening(setting) + "\\Bf " + desk.text + "}";
      else if (!desk.text.empty()) line += "{\\Bf " + desk.text + "}";
      line += c + 1 < content.columns ? "&" : "\\\\ \\hline";
    }
    out.Line(line);
  }
  out.Line("\\end{tabular}");
  out.Line("");
  out.Line("\\vspace{", std::to_string(table.spaceToTeachersDeskZh), "zh}");
  out.Line("\\fbox{\\", table.teachersDeskText.command, "\\bfseries ", Cp932Literal(u8"教　卓"), "}");
  out.Line("\\end{center}");
  out.Line("");
  out.Line("\\end{document}");
  return tex.Finish(std::move(out));
}

std::string SeatNumberSheetText(const AppState& state) { return SeatNumberSheetText(SeatNumberSheetContent(state)); }

std::vector<WrittenDocument> SaveSeatNumbers(AppState& state, Platform& platform) {
  // 1. Every desk must hold a number; otherwise nothing is asked or written.
  if (auto desk = FirstDeskWithoutNumber(state)) {
    platform.ShowMessage(messages::DeskWithoutSeatNumber(desk->column, desk->row));
    return {};
  }
  // No lottery number on two desks: two students would draw the same slip.
  if (auto repeated = FirstRepeatedLotteryNumber(state)) {
    platform.ShowMessage(messages::SeatNumberOnTwoDesks(repeated->number, repeated->first.column, repeated->first.row,
                                                        repeated->second.column, repeated->second.row));
    return {};
  }

  // 2. The sheet's path, with overwrite confirmation.
  FileDialogSpec dialog{messages::LatexFileType(), "tex", "SekiBan.tex", true};
  auto sheetPath = ChooseSavePath(state, platform, dialog);
  if (!sheetPath) return {};

  // 3. The slips have one name in every folder: slips another sheet of this
  // folder saved are replaced only when the teacher says so.
  std::string numbersPath = WithExtension(*sheetPath, ".zbn");
  std::string slipsPath = InWorkingFolder(state, "KujiHiki.tex");
  const DocumentContent slipsContent = LotterySlipsContent(state);
  const std::string slips = LotterySlipsText(slipsContent);
  if (*sheetPath != slipsPath && !SlipsAreThisSheets(state, slipsPath, slips, numbersPath) &&
      !platform.AskYesNo(messages::ReplaceAnotherSheetsSlips())) {
    platform.ShowMessage(messages::SeatNumbersOfAnotherClassNotSaved());
    return {};
  }

  // 4. Sheet, seat-number file and slips are saved together: a numbering is
  // replaced whole or not at all, so that the sheet on the wall, the file the
  // chart is made from and the slips the students draw always agree.
  DocumentContent sheet = SeatNumberSheetContent(state);
  const std::string sheetText = SeatNumberSheetText(sheet);
  const std::string numbersText = SeatNumberFileText(state);
  // A sheet chosen as "….zbn" or as "KujiHiki.tex" is replaced by the later file.
  const auto unsaved = SaveFilesTogether({{*sheetPath, sheetText}, {numbersPath, numbersText}, {slipsPath, slips}});
  if (!unsaved.empty()) {
    platform.ShowMessage(messages::SeatNumbersNotSaved(messages::FilesNotWrittenAndWhy(unsaved)));
    return {};
  }
  state.numberingUnsaved = false;  // the numbering can be loaded again
  std::vector<WrittenDocument> written;
  if (*sheetPath != numbersPath && *sheetPath != slipsPath) {
    written.push_back({*sheetPath, DocumentKind::SeatNumberSheet, std::move(sheet)});
  }
  written.push_back({slipsPath, DocumentKind::LotterySlips, slipsContent});
  return written;
}

bool MayLeaveNumbering(AppState& state, Platform& platform, std::vector<WrittenDocument>& written) {
  if (!state.numberingUnsaved) return true;
  switch (platform.AskSaveChanges(messages::NumberingNotSaved())) {
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      return false;
    case SaveChoice::Save:
      break;
  }
  std::vector<WrittenDocument> saved = SaveSeatNumbers(state, platform);
  written.insert(written.end(), saved.begin(), saved.end());
  return !state.numberingUnsaved;  // not saved: the numbering stays on the grid
}

}  // namespace kumoza
