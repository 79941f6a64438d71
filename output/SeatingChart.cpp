#include "output/SeatingChart.h"

#include "core/Messages.h"
#include "core/commands/Assembly.h"
#include "core/commands/DialogSteps.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "output/DeskTableFit.h"
#include "output/Document.h"
#include "output/DocumentGeometry.h"
#include "output/Messages.h"
#include "output/TitleBox.h"

namespace kumoza {
namespace {

// Appends the text of a desk that holds a student, without its "&" or row end.
// `between` goes between the surname and the given name under their readings.
void AppendDeskText(std::string& line, const DeskContent& desk, RubyMode ruby, std::string_view between,
                    TexEscaper& tex);

// The same, condensed across where `setting` makes it narrower than its own width.
void AppendDeskText(std::string& line, const DeskContent& desk, const DocumentGeometry& geometry,
                    const DeskTableSetting& setting, RubyMode ruby, std::string_view between, TexEscaper& tex) {
  if (DeskTextCondensing(geometry, setting, desk) >= 1) return AppendDeskText(line, desk, ruby, between, tex);
  line += CondensedTextOpening(setting);
  AppendDeskText(line, desk, ruby, between, tex);
  line += "}";
}

void AppendDeskText(std::string& line, const DeskContent& desk, RubyMode ruby, std::string_view between,
                    TexEscaper& tex) {
  if (ruby == RubyMode::WithoutRuby) {
    line += "\\Bf ";
    tex.AppendTo(line, desk.text);
    return;
  }
  line += "\\ruby{\\Bf ";
  tex.AppendTo(line, desk.surname);
  line += "}{";
  tex.AppendTo(line, desk.kanaSurname);
  line += "}";
  line += between;
  line += "\\ruby{\\Bf ";
  tex.AppendTo(line, desk.givenName);
  line += "}{";
  tex.AppendTo(line, desk.kanaGivenName);
  line += "}";
}

// The texts of the cells of one page of the table, kept in one string.
struct PageCells {
  std::string text;
  std::vector<std::pair<std::size_t, std::size_t>> spans;  // where each cell's text begins and ends
  std::string_view Cell(std::size_t cell) const {
    if (cell >= spans.size()) return {};
    return std::string_view(text).substr(spans[cell].first, spans[cell].second - spans[cell].first);
  }
};

// The text of every cell of every page, each desk's texts escaped once:
// page 2 shows the desks of page 1 turned, and a cell there whose desk is
// the same as on page 1 takes the text already escaped.
std::vector<PageCells> CellTexts(const DocumentContent& content, const DocumentGeometry& geometry,
                                 const DeskTableSetting& setting, RubyMode ruby, std::string_view between,
                                 TexEscaper& tex) {
  const int columns = content.columns, rows = content.rows;
  const std::size_t cells = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  std::vector<PageCells> pages(content.pages.size());
  // The cell of page 1 where each desk of the classroom stands.
  std::vector<int> firstPageCell(cells, -1);
  auto deskIndex = [&](int page, int k, int row) -> int {
    const DeskPosition at = DeskAtTableCell(geometry, page, k, row, columns, rows);
    if (at.column < 0 || at.column >= columns || at.row < 0 || at.row >= rows) return -1;
    return at.row * columns + at.column;
  };
  for (std::size_t page = 0; page < content.pages.size(); ++page) {
    const std::vector<DeskContent>& desks = content.pages[page];
    PageCells& shown = pages[page];
    shown.spans.assign(desks.size(), {0, 0});
    shown.text.reserve(page == 0 ? desks.size() * 64 : pages[0].text.size());
    for (int row = 0; row < rows; ++row) {
      for (int k = 0; k < columns; ++k) {
        const std::size_t cell = static_cast<std::size_t>(row * columns + k);
        if (cell >= desks.size() || !desks[cell].occupied) continue;
        const std::size_t begin = shown.text.size();
        const int desk = deskIndex(static_cast<int>(page), k, row);
        if (page == 0) {
          if (desk >= 0) firstPageCell[static_cast<std::size_t>(desk)] = static_cast<int>(cell);
          AppendDeskText(shown.text, desks[cell], geometry, setting, ruby, between, tex);
        } else if (const int first = desk >= 0 ? firstPageCell[static_cast<std::size_t>(desk)] : -1;
                   first >= 0 && content.pages[0][static_cast<std::size_t>(first)] == desks[cell]) {
          shown.text += pages[0].Cell(static_cast<std::size_t>(first));
        } else {
          AppendDeskText(shown.text, desks[cell], geometry, setting, ruby, between, tex);
        }
        shown.spans[cell] = {begin, shown.text.size()};
      }
    }
  }
  return pages;
}

// One row of the printed table on one line, written into `line`.
void RowLine(std::string& line, const PageCells& page, int columns, int tableRow) {
  line.clear();
  for (int k = 0; k < columns; ++k) {
    line += page.Cell(static_cast<std::size_t>(tableRow * columns + k));
    line += k + 1 < columns ? "&" : "\\\\ \\hline";
  }
}

// "\vspace{Nzh}".
std::string VerticalSpace(int zh) { return "\\vspace{" + std::to_string(zh) + "zh}"; }

// The lines of a chart that depend on its kind alone.
struct FixedLines {
  std::string stretch, spacing, teachersDesk, spaceBelowTitle, spaceToTeachersDesk;
};

FixedLines FixedLinesOf(DocumentKind kind, const DeskTableSetting& setting) {
  const DeskTableGeometry& table = *GeometryOf(kind).deskTable;
  return {"\\renewcommand{\\arraystretch}{" + WrittenFigure(setting.rowStretch) + "} " +
              Cp932Literal(u8"%%%% この値で表の縦幅を変更する。"),
          "\\setlength{\\tabcolsep}{" + setting.columnPadding.Text() + "} " +
              Cp932Literal(u8"%%%% この値で表の横幅を変更する。"),
          "\\fbox{\\" + std::string(table.teachersDeskText.command) + "\\bfseries " + Cp932Literal(u8"教　卓") + "}",
          VerticalSpace(table.spaceBelowTitleZh), VerticalSpace(table.spaceToTeachersDeskZh)};
}

// The fixed lines of a chart of `kind` whose table is set with `setting`:
// those of the geometry's own setting are written once.
FixedLines FixedLinesFor(DocumentKind kind, const DeskTableSetting& setting) {
  const auto own = [](DocumentKind k) { return FixedLinesOf(k, OwnDeskTableSetting(GeometryOf(k))); };
  static const FixedLines withRuby = own(DocumentKind::SeatingChartRuby), withoutRuby = own(DocumentKind::SeatingChart);
  if (!(setting == OwnDeskTableSetting(GeometryOf(kind)))) return FixedLinesOf(kind, setting);
  return kind == DocumentKind::SeatingChartRuby ? withRuby : withoutRuby;
}

// The kind of chart a ruby choice prints.
DocumentKind ChartKind(RubyMode ruby) {
  return ruby == RubyMode::WithRuby ? DocumentKind::SeatingChartRuby : DocumentKind::SeatingChart;
}

}  // namespace

DocumentContent SeatingChartContent(const AppState& state, RubyMode ruby) {
  const DocumentKind kind = ChartKind(ruby);
  const DocumentGeometry& geometry = GeometryOf(kind);
  const int columns = state.seatGrid.columns, rows = state.seatGrid.rows;
  DocumentContent content;
  content.title = state.title;
  content.columns = columns;
  content.rows = rows;
  // Each page the desks the geometry puts at its cells (page 2 turned).
  for (int page = 0; page < geometry.pages; ++page) {
    std::vector<DeskContent>& cells = content.pages.emplace_back();
    cells.reserve(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns));
    for (int row = 0; row < rows; ++row) {
      for (int k = 0; k < columns; ++k) {
        const DeskPosition at = DeskAtTableCell(geometry, page, k, row, columns, rows);
        const std::int32_t student = SeatedStudent(state, at.column, at.row);
        DeskContent& desk = cells.emplace_back();
        if (student != NoStudent) {
          const Student& s = state.roster[static_cast<std::size_t>(student)];
          desk.text = s.fullName;
          desk.surname = s.surname;
          desk.givenName = s.givenName;
          desk.kanaSurname = s.kanaSurname;
          desk.kanaGivenName = s.kanaGivenName;
          desk.occupied = true;
        }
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
  const DocumentKind kind = ChartKind(ruby);
  const DocumentGeometry& geometry = GeometryOf(kind);
  const DeskTableSetting setting = FitDeskTable(geometry, content);
  const auto [stretch, spacing, teachersDesk, spaceBelowTitle, spaceToTeachersDesk] = FixedLinesFor(kind, setting);
  // The full-width space between a surname and a given name is set in the
  // body's size, or with the names in theirs where the table is narrowed.
  static const std::string& ideographicSpace = Cp932Literal(u8"　");
  const std::string between = setting.deskText.command == geometry.bodyText.command
                                  ? ideographicSpace
                                  : "{\\Bf " + ideographicSpace + "}";
  TexEscaper tex;
  // Both pages carry the same title box: it is laid out once.
  LineWriter titleBox;
  WriteTitleBox(titleBox, content.title, {}, TextWidthPoints(kind), tex);

  const std::vector<PageCells> cellTexts = CellTexts(content, geometry, setting, ruby, between, tex);
  static const PageCells noCells;
  std::string line;
  auto rowLine = [&](std::size_t page, int row) -> const std::string& {
    RowLine(line, page < cellTexts.size() ? cellTexts[page] : noCells, content.columns, row);
    return line;
  };

  LineWriter out;
  // Room for the whole document: two pages of cells and their row ends, two
  // titles, and the preamble and fixed lines.
  std::size_t cellBytes = 0;
  for (const PageCells& page : cellTexts) cellBytes += page.text.size();
  out.Reserve(cellBytes + static_cast<std::size_t>(content.columns + 16) * static_cast<std::size_t>(rows) * 2 +
              titleBox.Text().size() * 2 + 4096);
  WritePreamble(out, kind, setting);

  // Page 1: the title, the desks from the front row back, the teacher's desk below.
  out.Line("\\begin{center}");
  out.Lines(titleBox.Text());
  out.Line(stretch);
  out.Line(spacing);
  out.Line("");
  out.Line(spaceBelowTitle);
  out.Line(TableHead(content.columns));
  for (int row = 0; row < rows; ++row) out.Line(rowLine(0, row));
  out.Line("\\end{tabular}");
  out.Line("");
  out.Line(spaceToTeachersDesk);
  out.Line(teachersDesk);
  out.Line("\\end{center}");
  out.Line("");
  out.Line("\\clearpage");
  out.Line("");

  // Page 2: the classroom as the teacher sees it, the teacher's desk above.
  if (geometry.rubyAboveNames) out.Line("\\", geometry.bodyText.command);
  out.Line("\\begin{center}");
  out.Lines(titleBox.Text());
  out.Line("");
  out.Line(spaceBelowTitle);
  out.Line(teachersDesk);
  out.Line("");
  out.Line(spaceToTeachersDesk);
  out.Line(stretch);
  out.Line(spacing);
  out.Line("");
  out.Line(TableHead(content.columns));
  for (int row = 0; row < rows; ++row) out.Line(rowLine(1, row));
  out.Line("\\end{tabular}");
  out.Line("");
  out.Line("\\end{center}");
  out.Line("\\end{document}");
  return tex.Finish(std::move(out));
}

std::optional<WrittenDocument> OutputSeatingChart(AppState& state, Platform& platform) {
  // Students whose names wait in the move queue sit at no desk of the chart.
  std::string inHand;
  for (int student : StudentsInHand(state)) inHand += Utf8(u8"　") + StudentLabel(state, student) + "\n";
  // A chart on which nobody sits is asked for first: it would take the
  // place of a chart written earlier under the same name.
  bool anyoneSeated = false;
  for (int row = 0; row < state.seatGrid.rows && !anyoneSeated; ++row) {
    for (int column = 0; column < state.seatGrid.columns && !anyoneSeated; ++column) {
      anyoneSeated = SeatedStudent(state, column, row) != NoStudent;
    }
  }
  if (!anyoneSeated && !platform.AskYesNo(messages::ChartWithoutStudents())) return std::nullopt;
  if (!inHand.empty() &&
      !platform.AskYesNo(messages::ChartWithoutMovingNames(inHand))) {
    return std::nullopt;
  }
  FileDialogSpec dialog{messages::LatexFileType(), "tex", "Zaseki.tex", true};
  auto path = ChooseSavePath(state, platform, dialog);
  if (!path) return std::nullopt;
  const RubyMode ruby = state.ChartRubyMode();
  DocumentContent content = SeatingChartContent(state, ruby);
  if (!SaveWholeFile(*path, SeatingChartText(content, ruby))) {
    platform.ShowMessage(messages::FilesNotWritten({*path}));
    return std::nullopt;
  }
  return WrittenDocument{*path, ChartKind(ruby), std::move(content)};
}

}  // namespace kumoza
