#include "output/SeatingChart.h"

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

// Appends the text of a desk that holds a student, without its "&" or row end.
void AppendDeskText(std::string& line, const DeskContent& desk, RubyMode ruby, TexEscaper& tex) {
  if (ruby == RubyMode::WithoutRuby) {
    line += "\\Bf ";
    line += tex(desk.text);
    return;
  }
  static const std::string& ideographicSpace = Cp932Literal(u8"　");
  line += "\\ruby{\\Bf ";
  line += tex(desk.surname);
  line += "}{";
  line += tex(desk.kanaSurname);
  line += "}";
  line += ideographicSpace;
  line += "\\ruby{\\Bf ";
  line += tex(desk.givenName);
  line += "}{";
  line += tex(desk.kanaGivenName);
  line += "}";
}

// One row of the printed table on one line.
std::string RowLine(const DocumentContent& content, int page, int tableRow, RubyMode ruby, TexEscaper& tex) {
  const int columns = content.columns;
  std::string line;
  for (int k = 0; k < columns; ++k) {
    const DeskContent& desk =
        content.pages[static_cast<std::size_t>(page)][static_cast<std::size_t>(tableRow * columns + k)];
    if (desk.occupied) AppendDeskText(line, desk, ruby, tex);
    line += k + 1 < columns ? "&" : "\\\\ \\hline";
  }
  return line;
}

// "\vspace{Nzh}".
std::string VerticalSpace(int zh) { return "\\vspace{" + std::to_string(zh) + "zh}"; }

}  // namespace

DocumentContent SeatingChartContent(const AppState& state, RubyMode ruby) {
  const DocumentKind kind = ruby == RubyMode::WithRuby ? DocumentKind::SeatingChartRuby : DocumentKind::SeatingChart;
  const DocumentGeometry& geometry = GeometryOf(kind);
  const int columns = state.seatGrid.columns, rows = state.seatGrid.rows;
  DocumentContent content;
  content.title = state.title;
  content.columns = columns;
  content.rows = rows;
  // Each page the desks the geometry puts at its cells (page 2 turned).
  for (int page = 0; page < geometry.pages; ++page) {
    std::vector<DeskContent>& cells = content.pages.emplace_back();
    for (int row = 0; row < rows; ++row) {
      for (int k = 0; k < columns; ++k) {
        const DeskPosition at = DeskAtTableCell(geometry, page, k, row, columns, rows);
        const std::int32_t student = SeatedStudent(state, at.column, at.row);
        DeskContent desk;
        if (student != NoStudent) {
          const Student& s = state.roster[static_cast<std::size_t>(student)];
          desk = {s.fullName, s.surname, s.givenName, s.kanaSurname, s.kanaGivenName, true};
        }
        cells.push_back(std::move(desk));
      }
    }
  }
  return content;
}

std::string SeatingChartText(const AppState& state, RubyMode ruby) {
  return SeatingChartText(SeatingChartContent(state, ruby), ruby);
}

std::string SeatingChartText(const DocumentContent& content, RubyMode ruby) {
  const int rows = content.rows;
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
  const auto writeTitle = [&](LineWriter& out) { WriteTitleBox(out, content.title, {}, TextWidthPoints(kind), tex); };

  LineWriter out;
  WritePreamble(out, kind);

  // Page 1: the title, the desks from the front row back, the teacher's desk below.
  out.Line("\\begin{center}");
  writeTitle(out);
  out.Line(stretch);
  out.Line(spacing);
  out.Line("");
  out.Line(VerticalSpace(table.spaceBelowTitleZh));
  out.Line(TableHead(content.columns));
  for (int row = 0; row < rows; ++row) out.Line(RowLine(content, 0, row, ruby, tex));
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
  out.Line(TableHead(content.columns));
  for (int row = 0; row < rows; ++row) out.Line(RowLine(content, 1, row, ruby, tex));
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
  DocumentContent content = SeatingChartContent(state, state.rubyMode);
  if (!SaveWholeFile(*path, SeatingChartText(content, state.rubyMode))) {
    platform.ShowMessage(messages::FilesNotWritten({*path}));
    return std::nullopt;
  }
  return WrittenDocument{*path,
                         state.rubyMode == RubyMode::WithRuby ? DocumentKind::SeatingChartRuby
                                                              : DocumentKind::SeatingChart,
                         std::move(content)};
}

}  // namespace kumoza
