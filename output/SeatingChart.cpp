#include "output/SeatingChart.h"

#include "core/Messages.h"
#include "core/commands/Assembly.h"
#include "core/commands/DialogSteps.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "output/Document.h"
#include "output/TitleBox.h"

namespace kumoza {
namespace {

// The text of a desk that holds a student, without its "&" or row end.
std::string DeskText(const Student& student, RubyMode ruby, TexEscaper& tex) {
  if (ruby == RubyMode::WithoutRuby) return "\\Bf " + tex(student.fullName);
  return "\\ruby{\\Bf " + tex(student.surname) + "}{" + tex(student.kanaSurname) + "}" + Cp932Literal(u8"　") +
         "\\ruby{\\Bf " + tex(student.givenName) + "}{" + tex(student.kanaGivenName) + "}";
}

// One row of desks on one line; `turned` reads the row from the right.
std::string RowLine(const AppState& state, int row, bool turned, RubyMode ruby, TexEscaper& tex) {
  const int columns = state.seatGrid.columns;
  std::string line;
  for (int k = 0; k < columns; ++k) {
    const int column = turned ? columns - 1 - k : k;
    const std::int32_t student = SeatedStudent(state, column, row);
    if (student != NoStudent) line += DeskText(state.roster[static_cast<std::size_t>(student)], ruby, tex);
    line += k + 1 < columns ? "&" : "\\\\ \\hline";
  }
  return line;
}

}  // namespace

std::string SeatingChartText(const AppState& state, RubyMode ruby) {
  const int rows = state.seatGrid.rows;
  TexEscaper tex;
  const std::string& stretch = Cp932Literal(u8"\\renewcommand{\\arraystretch}{1.5} %%%% この値で表の縦幅を変更する。");
  const std::string& spacing = Cp932Literal(u8"\\setlength{\\tabcolsep}{0.15in} %%%% この値で表の横幅を変更する。");
  const std::string& teachersDesk = Cp932Literal(u8"\\fbox{\\Large\\bfseries 教　卓}");

  const DocumentKind kind = ruby == RubyMode::WithRuby ? DocumentKind::SeatingChartRuby : DocumentKind::SeatingChart;
  const auto writeTitle = [&](LineWriter& out) { WriteTitleBox(out, state.title, {}, TextWidthPoints(kind), tex); };

  LineWriter out;
  WritePreamble(out, kind);

  // Page 1: the title, the desks from the front row back, the teacher's desk below.
  out.Line("\\begin{center}");
  writeTitle(out);
  out.Line(stretch);
  out.Line(spacing);
  out.Line("");
  out.Line("\\vspace{2zh}");
  out.Line(TableHead(state.seatGrid.columns));
  for (int row = 0; row < rows; ++row) out.Line(RowLine(state, row, false, ruby, tex));
  out.Line("\\end{tabular}");
  out.Line("");
  out.Line("\\vspace{1zh}");
  out.Line(teachersDesk);
  out.Line("\\end{center}");
  out.Line("");
  out.Line("\\clearpage");
  out.Line("");

  // Page 2: the classroom as the teacher sees it, the teacher's desk above.
  if (ruby == RubyMode::WithRuby) out.Line("\\large");
  out.Line("\\begin{center}");
  writeTitle(out);
  out.Line("");
  out.Line("\\vspace{2zh}");
  out.Line(teachersDesk);
  out.Line("");
  out.Line("\\vspace{1zh}");
  out.Line(stretch);
  out.Line(spacing);
  out.Line("");
  out.Line(TableHead(state.seatGrid.columns));
  for (int row = rows - 1; row >= 0; --row) out.Line(RowLine(state, row, true, ruby, tex));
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
      !platform.AskYesNo(Utf8(u8"次の生徒の名前は移動の途中で、座席表に載りません。\n") + inHand +
                         Utf8(u8"このまま座席表を出力しますか？"))) {
    return std::nullopt;
  }
  FileDialogSpec dialog{Utf8(u8"LaTeX ファイル|*.tex"), "tex", "Zaseki.tex", true};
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
