#include "output/SeatingChart.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Messages.h"
#include "core/commands/Assembly.h"
#include "core/commands/DialogSteps.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "output/Document.h"
#include "output/DocumentGeometry.h"
#include "output/Messages.h"
#include "output/TitleBox.h"

namespace kumoza {
namespace {

using namespace std::string_view_literals;

// Appends the text of a desk that holds a student, without its "&" or row end.
void AppendDeskText(std::string& line, const Student& student, RubyMode ruby, TexEscaper& tex) {
  if (ruby == RubyMode::WithoutRuby) {
    line += "\\Bf "sv;
    line += tex(student.fullName);
    return;
  }
  static const std::string& ideographicSpace = Cp932Literal(u8"　");
  line += "\\ruby{\\Bf "sv;
  line += tex(student.surname);
  line += "}{"sv;
  line += tex(student.kanaSurname);
  line += "}"sv;
  line += ideographicSpace;
  line += "\\ruby{\\Bf "sv;
  line += tex(student.givenName);
  line += "}{"sv;
  line += tex(student.kanaGivenName);
  line += "}"sv;
}

// The texts of every desk, escaped once for both pages: one text holding
// them all, and where each desk's text lies in it (column by column within
// a row).
struct DeskTexts {
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> spans;
  std::string_view At(int index) const {
    const auto [start, length] = spans[static_cast<std::size_t>(index)];
    return std::string_view(text).substr(start, length);
  }
};

DeskTexts EscapedDeskTexts(const AppState& state, RubyMode ruby, TexEscaper& tex) {
  const int columns = state.seatGrid.columns;
  DeskTexts desks;
  desks.spans.resize(static_cast<std::size_t>(columns * state.seatGrid.rows));
  desks.text.reserve(desks.spans.size() * (ruby == RubyMode::WithRuby ? 80 : 24));
  for (int row = 0; row < state.seatGrid.rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::int32_t student = SeatedStudent(state, column, row);
      if (student == NoStudent) continue;
      const std::size_t start = desks.text.size();
      AppendDeskText(desks.text, state.roster[static_cast<std::size_t>(student)], ruby, tex);
      desks.spans[static_cast<std::size_t>(row * columns + column)] = {start, desks.text.size() - start};
    }
  }
  return desks;
}

// One row of the printed table on one line: the desks the geometry puts
// there on `page` (page 2 turned).
std::string RowLine(const AppState& state, const DocumentGeometry& geometry, int page, int tableRow,
                    const DeskTexts& desks) {
  const int columns = state.seatGrid.columns;
  std::string line;
  for (int k = 0; k < columns; ++k) {
    const DeskPosition desk = DeskAtTableCell(geometry, page, k, tableRow, columns, state.seatGrid.rows);
    if (desk.column >= 0 && desk.row >= 0 && desk.column < columns && desk.row < state.seatGrid.rows) {
      line += desks.At(desk.row * columns + desk.column);
    }
    line += k + 1 < columns ? "&"sv : "\\\\ \\hline"sv;
  }
  return line;
}

// "\vspace{Nzh}".
std::string VerticalSpace(int zh) { return "\\vspace{" + std::to_string(zh) + "zh}"; }

}  // namespace

std::string SeatingChartText(const AppState& state, RubyMode ruby) {
  const int rows = state.seatGrid.rows;
  const DocumentKind kind = ruby == RubyMode::WithRuby ? DocumentKind::SeatingChartRuby : DocumentKind::SeatingChart;
  const DocumentGeometry& geometry = GeometryOf(kind);
  const DeskTableGeometry& table = *geometry.deskTable;
  TexEscaper tex;
  const std::string stretch = "\\renewcommand{\\arraystretch}{" + WrittenFigure(table.rowStretch) + "} " +
                              Cp932Literal(u8"%%%% この値で表の縦幅を変更する。");
  const std::string spacing = "\\setlength{\\tabcolsep}{" + table.columnPadding.Text() + "} " +
                              Cp932Literal(u8"%%%% この値で表の横幅を変更する。");
  const std::string teachersDesk =
      "\\fbox{\\" + std::string(table.teachersDeskText.command) + "\\bfseries " + Cp932Literal(u8"教　卓") + "}";
  const auto writeTitle = [&](LineWriter& out) { WriteTitleBox(out, state.title, {}, TextWidthPoints(kind), tex); };

  LineWriter out;
  WritePreamble(out, kind);

  // Page 1: the title, the desks from the front row back, the teacher's desk below.
  out.Line("\\begin{center}");
  writeTitle(out);
  out.Line(stretch);
  out.Line(spacing);
  out.Line("");
  out.Line(VerticalSpace(table.spaceBelowTitleZh));
  out.Line(TableHead(state.seatGrid.columns));
  const DeskTexts deskTexts = EscapedDeskTexts(state, ruby, tex);
  for (int row = 0; row < rows; ++row) out.Line(RowLine(state, geometry, 0, row, deskTexts));
  out.Line("\\end{tabular}");
  out.Line("");
  out.Line(VerticalSpace(table.spaceToTeachersDeskZh));
  out.Line(teachersDesk);
  out.Line("\\end{center}");
  out.Line("");
  out.Line("\\clearpage");
  out.Line("");

  // Page 2: the classroom as the teacher sees it, the teacher's desk above.
  if (geometry.rubyAboveNames) out.Line("\\", geometry.bodyText.command);
  out.Line("\\begin{center}");
  writeTitle(out);
  out.Line("");
  out.Line(VerticalSpace(table.spaceBelowTitleZh));
  out.Line(teachersDesk);
  out.Line("");
  out.Line(VerticalSpace(table.spaceToTeachersDeskZh));
  out.Line(stretch);
  out.Line(spacing);
  out.Line("");
  out.Line(TableHead(state.seatGrid.columns));
  for (int row = 0; row < rows; ++row) out.Line(RowLine(state, geometry, 1, row, deskTexts));
  out.Line("\\end{tabular}");
  out.Line("");
  out.Line("\\end{center}");
  out.Line("\\end{document}");
  return tex.Finish(out);
}

std::optional<WrittenDocument> OutputSeatingChart(AppState& state, Platform& platform) {
  // Students whose names wait in the move queue sit at no desk of the chart.
  std::string inHand;
  for (const MovedName& moved : state.moveQueue) {
    if (UsableStudent(state, moved.occupant) != NoStudent) {
      inHand += Utf8(u8"　") + StudentLabel(state, moved.occupant) + "\n";
    }
  }
  if (!inHand.empty() &&
      !platform.AskYesNo(messages::ChartWithoutMovingNames(inHand))) {
    return std::nullopt;
  }
  FileDialogSpec dialog{messages::LatexFileType(), "tex", "Zaseki.tex", true};
  auto path = ChooseSavePath(state, platform, dialog);
  if (!path) return std::nullopt;
  if (!SaveWholeFile(*path, SeatingChartText(state, state.rubyMode))) {
    platform.ShowMessage(messages::FilesNotWritten({*path}));
    return std::nullopt;
  }
  return WrittenDocument{*path, state.rubyMode == RubyMode::WithRuby ? DocumentKind::SeatingChartRuby
                                                                      : DocumentKind::SeatingChart};
}

}  // namespace kumoza
