/*
 * Checks the way from a grid of seat numbers to the files saved from it: the text of the lottery
 * slips and the seat number sheet, then saving with its checks, questions and failures, and at
 * last numbering, saving and loading in one run. Expected documents are put together from the
 * fixed parts of example files around a body built here. Saving talks to a scripted platform,
 * whose answers must be queued before the command runs and whose recorded dialogs, questions and
 * messages are examined afterwards. What needs pLaTeX, root or POSIX is skipped where that is
 * missing.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/formats/SeatNumberFile.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
#include "output/Messages.h"
#include "output/NumberingDocuments.h"
#include "support/ChildProcess.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"
#include "support/States.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::FileExists;
using test::Fixture;
using test::ReadFile;
using test::SameDocument;
using test::SjisDocument;
using test::TempFolder;
using test::WriteFile;
using test::AsShown;

using test::StateWithGrid;

// The outer list holds the rows, so 3 and the reserved 500 stand in the first row, 1 and 2 in the
// second. The example fixtures belong to exactly this grid: changing a number here breaks the
// comparisons with them.
AppState ExampleState() { return StateWithGrid({{"3", "500"}, {"1", "2"}}); }

// The lines of a document, without their CR LF.
std::vector<std::string> LinesOf(const std::string& document) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  // An empty line between two CR LF is kept as an empty string, while the CR LF that ends the
  // document adds no further entry. The indices used by the tests rely on both.
  while (start < document.size()) {
    auto end = document.find("\r\n", start);
    if (end == std::string::npos) {
      // A last line without its CR LF is kept but marked, so that it cannot pass for a properly
      // ended one when lines are compared or joined again.
      lines.push_back(document.substr(start) + "<no CR LF>");
      break;
    }
    lines.push_back(document.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// Takes the lines from `from` up to but not including `to`, and gives each its CR LF back. Joining
// all lines of a properly ended document therefore gives the document again.
std::string JoinLines(const std::vector<std::string>& lines, std::size_t from, std::size_t to) {
  std::string text;
  for (std::size_t i = from; i < to; ++i) text += lines[i] + "\r\n";
  return text;
}

// The example documents split into their fixed parts, so that the expected
// document of another grid is the example's head and tail around its own body.
struct ExampleParts {
  std::string head;  // up to and including "\vspace{2zh}" before the body
  std::string tail;
};
ExampleParts SlipsParts() {
  auto lines = LinesOf(Fixture("lottery-slips-example.tex"));
  // The first 23 lines do not depend on the grid. The example's own slips fill the rest up to the
  // last line, so only that line is the tail, written out here.
  return {JoinLines(lines, 0, 23), "\\end{document}\r\n"};
}
ExampleParts SheetParts() {
  auto lines = LinesOf(Fixture("seat-number-sheet-example.tex"));
  // Entries 24 to 26 of the example are the \begin{tabular} line and its two desk rows. The column
  // specification changes with the grid, so that line belongs to the body, and the tail begins at
  // entry 27 with \end{tabular}.
  return {JoinLines(lines, 0, 24), JoinLines(lines, 27, lines.size())};
}

// One slip as the document must hold it, byte for byte. The number row is joined on outside
// SjisDocument and so spells out its own CR LF, while the pieces passed through SjisDocument are
// written with a plain \n. The blank after the number row's backslashes is part of the expected
// text.
std::string Slip(const std::string& number) {
  return SjisDocument(u8"\\fbox{\\begin{tabular}{|c|}\\hline\n"
                      u8"　　　　　　　 \\\\\n") +
         "{\\Huge\\Bf " + number + "}\\\\ \r\n" +
         SjisDocument(u8"　　　　　　　 \\\\\n"
                      u8"　　　　　　　 \\\\\n"
                      u8"\\underline{氏名　　　　　} \\\\\n"
                      u8"　　　　　　　 \\\\ \\hline\n"
                      u8"\\end{tabular}}\n"
                      u8"\\hspace{4zw}\n");
}
// Follows a line of three slips only when it is full: four slips give three, this ending, and then
// the fourth with nothing after it. Six slips give the ending twice.
const std::string LineOfSlipsEnds = "\r\n\r\n\\vspace{4zh}\r\n";

// The search goes on one character behind the start of the last hit, not behind its end, so
// overlapping pieces would count as well.
std::size_t Count(const std::string& text, const std::string& piece) {
  std::size_t n = 0;
  for (auto at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1)) ++n;
  return n;
}

// The skip returns from the function it stands in, so the macro belongs directly in a test's body,
// and checks placed before it still run. `what` must read well before "not typeset", as in "the
// slips and sheets were not typeset".
#define SKIP_WITHOUT_PLATEX(what) \
  if (!test::PlatexAvailable()) GTEST_SKIP() << "platex is not installed: " << what << " not typeset"

// ---------------------------------------------------------------- documents

TEST(LotterySlips, ExampleGridGivesTheExampleDocument) {
  EXPECT_TRUE(SameDocument(Fixture("lottery-slips-example.tex"), LotterySlipsText(ExampleState())));
}

TEST(SeatNumberSheet, ExampleGridGivesTheExampleDocument) {
  EXPECT_TRUE(SameDocument(Fixture("seat-number-sheet-example.tex"), SeatNumberSheetText(ExampleState())));
}

TEST(LotterySlips, SlipsGoThreeToALineInGridOrderAndReservedDesksGetNone) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> grid;
    std::string body;
  };
  // Desks are judged and printed by value, not by the text typed: 0x1F4 is 500 and gets no slip,
  // 012 prints as 12 and $10 as 16. In the grid of four slips the reserved 500 takes no place in
  // the line, so 4, 2 and 3 fill it and 1 starts the next.
  const Case cases[] = {
      {"every desk reserved", {{"500", "501"}, {"999", "0x1F4"}}, ""},
      {"four slips",
       {{"4", "2"}, {"500", "3"}, {"1", "600"}},
       Slip("4") + Slip("2") + Slip("3") + LineOfSlipsEnds + Slip("1")},
      {"six slips, numbers as typed",
       {{"012", "-3", " 7"}, {"+5", "$10", "0"}},
       Slip("12") + Slip("-3") + Slip("7") + LineOfSlipsEnds + Slip("5") + Slip("16") + Slip("0") + LineOfSlipsEnds},
      {"a number twice gets two slips", {{"2", "2"}}, Slip("2") + Slip("2")},
      {"499 is drawn, 500 is not", {{"499", "500"}}, Slip("499")},
  };
  const ExampleParts parts = SlipsParts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(SameDocument(parts.head + c.body + parts.tail, LotterySlipsText(StateWithGrid(c.grid))));
  }
}

TEST(LotterySlips, AFullTwelveByTwelveGridGivesFortyEightLinesOfThree) {
  std::vector<std::vector<std::string>> grid(12, std::vector<std::string>(12));
  std::string body;
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 12; ++c) {
      // The numbers run from 1 to 144 row by row and stay below 500, so no desk drops out and the
      // slip count is simply the desk count.
      grid[r][c] = std::to_string(r * 12 + c + 1);
      body += Slip(grid[r][c]);
      if ((r * 12 + c + 1) % 3 == 0) body += LineOfSlipsEnds;
    }
  }
  const ExampleParts parts = SlipsParts();
  std::string document = LotterySlipsText(StateWithGrid(grid));
  EXPECT_TRUE(SameDocument(parts.head + body + parts.tail, document));
  // These counts follow from the grid alone, without the expected text built above: 12 times 12
  // slips, and 144 / 3 = 48 line endings.
  EXPECT_EQ(Count(document, "\\fbox{\\begin{tabular}"), 144u);
  EXPECT_EQ(Count(document, "\\vspace{4zh}"), 48u);
}

TEST(LotterySlips, TheTitleStandsOnlyInACommentLine) {
  AppState state = ExampleState();
  // Printed as it stands, this title would close a group, turn the rest of its line into a comment
  // and end the document.
  state.title = "}%\\end{document}";
  std::string document = LotterySlipsText(state);
  auto lines = LinesOf(document);
  ASSERT_GT(lines.size(), 17u);
  // Each special character is escaped, } to \}, % to \% and the backslash to \textbackslash{}, and
  // the whole title stays on the one line behind the %%% signs.
  EXPECT_EQ(lines[18], "%%% \\fbox{\\huge\\bfseries \\}\\%\\textbackslash{}end\\{document\\}}");
}

TEST(SeatNumberSheet, RowsShowNumbersWithReservedDesksBlank) {
  struct Case {
    const char* name;
    std::vector<std::vector<std::string>> grid;
    std::string table;
  };
  // A reserved desk empties its cell but keeps its separator, so a row of three desks has two &
  // whatever is reserved: 500, 1, 2 starts with a bare &, and 3, 4, 777 ends with one. With a
  // single column, a reserved desk leaves nothing but the row's end.
  const Case cases[] = {
      {"reserved desks in the first and last column",
       {{"500", "1", "2"}, {"3", "4", "777"}},
       "\\begin{tabular}{|c|c|c|}\\hline\r\n&{\\Bf 1}&{\\Bf 2}\\\\ \\hline\r\n{\\Bf 3}&{\\Bf 4}&\\\\ \\hline\r\n"},
      {"every desk reserved",
       {{"500", "501", "502"}},
       "\\begin{tabular}{|c|c|c|}\\hline\r\n&&\\\\ \\hline\r\n"},
      {"one column",
       {{"007"}, {"600"}, {"-3"}},
       "\\begin{tabular}{|c|}\\hline\r\n{\\Bf 7}\\\\ \\hline\r\n\\\\ \\hline\r\n{\\Bf -3}\\\\ \\hline\r\n"},
  };
  const ExampleParts parts = SheetParts();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string document = SeatNumberSheetText(StateWithGrid(c.grid));
    EXPECT_TRUE(SameDocument(parts.head + c.table + parts.tail, document));
  }
}

TEST(SeatNumberSheet, TwelveByTwelveAndAnEmptyTitle) {
  std::vector<std::vector<std::string>> grid(12, std::vector<std::string>(12, "500"));
  // The one desk to be drawn stands last, so its number shows whether the eleven rows and eleven
  // cells before it all kept their places.
  grid[11][11] = "144";
  AppState state = StateWithGrid(grid);
  state.title.clear();
  std::string document = SeatNumberSheetText(state);
  auto lines = LinesOf(document);
  // 24 lines stand before the table, then its opening line, 12 desk rows and 7 lines from
  // \end{tabular} on: 24 + 1 + 12 + 7 = 44. The empty title takes no line away, as the table still
  // opens at index 24.
  ASSERT_EQ(lines.size(), 44u);
  EXPECT_EQ(lines[16], "\\begin{center}");
  EXPECT_EQ(lines[17], "\\fbox{\\huge\\bfseries ");  // the blank stays, nothing follows it
  EXPECT_EQ(lines[24], "\\begin{tabular}{|c|c|c|c|c|c|c|c|c|c|c|c|}\\hline");
  // Twelve empty cells need eleven separators.
  for (int r = 0; r < 11; ++r) EXPECT_EQ(lines[25 + r], "&&&&&&&&&&&\\\\ \\hline");
  EXPECT_EQ(lines[36], "&&&&&&&&&&&{\\Bf 144}\\\\ \\hline");
  EXPECT_EQ(lines[37], "\\end{tabular}");
}

TEST(NumberingDocuments, EveryKindOfDocumentTypesetsWithPlatex) {
  SKIP_WITHOUT_PLATEX("the slips and sheets were");
  std::vector<std::vector<std::string>> full(12, std::vector<std::string>(12));
  for (int r = 0; r < 12; ++r) {
    for (int c = 0; c < 12; ++c) full[r][c] = std::to_string(r * 12 + c + 1);
  }
  // Reserved desks in two opposite corners give the table an empty first and an empty last cell.
  // They also leave 142 slips, 47 full lines and one slip over, so the document ends in the middle
  // of a line.
  full[0][0] = "500";
  full[11][11] = "500";
  AppState special = ExampleState();
  special.title = "}%\\end{document}";
  struct Case {
    const char* name;
    AppState state;
  };
  Case cases[] = {
      {"example", ExampleState()},
      {"full", StateWithGrid(full)},
      {"onecolumn", StateWithGrid({{"007"}, {"600"}, {"-3"}})},
      {"allreserved", StateWithGrid({{"500", "501", "502"}})},
      {"emptytitle", ExampleState()},
  };
  // Index 4 is the entry "emptytitle", and index 3 is used further down for "allreserved". An
  // entry put in before them shifts both.
  cases[4].state.title.clear();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(test::TypesetsWithPlatex(SeatNumberSheetText(c.state), std::string("sheet-") + c.name));
    if (std::string(c.name) == "allreserved") continue;  // no slip: below
    EXPECT_TRUE(test::TypesetsWithPlatex(LotterySlipsText(c.state), std::string("slips-") + c.name));
  }
  // Without a slip the document has no page; pLaTeX still finishes without an error.
  TempFolder scratch;
  WriteFile(scratch / "none.tex", LotterySlipsText(cases[3].state));
  // -halt-on-error makes an error show in the exit code, and nonstop mode with an empty input
  // keeps pLaTeX from waiting for an answer. The document is Shift_JIS, hence -kanji=sjis. The run
  // is started here because its log is read afterwards.
  std::string command = "cd '" + scratch.Path() +
                        "' && platex -kanji=sjis -interaction=nonstopmode -halt-on-error none.tex >/dev/null 2>&1 </dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_NE(ReadFile(scratch / "none.log").find("No pages of output."), std::string::npos);
  // A title with LaTeX's special characters stands only in a comment of the slips.
  EXPECT_TRUE(test::TypesetsWithPlatex(LotterySlipsText(special), "slips-special"));
}

// ---------------------------------------------------------------- saving

TEST(SaveSeatNumbers, ADeskWithoutANumberIsNamedAndNothingIsAsked) {
  struct Case {
    const char* blocker;
    int column;
    int row;
  };
  // Columns and rows count from 1, as the message tells them, whereas the grid counts from 0,
  // hence the - 1 when the blocker is set. The text -1 is a whole number, yet it blocks saving
  // just like an empty desk.
  const Case cases[] = {{"", 3, 1}, {"   ", 1, 2}, {"-1", 2, 1}, {"7a", 1, 1}};
  std::string name = Cp932Literal(u8"山田");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("blocker '") + c.blocker + "'");
    TempFolder folder;
    AppState state = StateWithGrid({{"1", "2", "3"}, {"4", "5", "6"}});
    state.seatGrid.Set(c.column - 1, c.row - 1, c.blocker);
    ScriptedPlatform platform;
    platform.saveAnswers.push_back(folder / "SekiBan.tex");  // must stay unused
    SaveSeatNumbers(state, platform);
    EXPECT_TRUE(platform.saveDialogs.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], Utf8(u8"すべての机に座席番号が入っていないと保存できません。\n左から ") +
                                        std::to_string(c.column) + Utf8(u8" 列目、上から ") +
                                        std::to_string(c.row) +
                                        Utf8(u8" 行目の机に座席番号（-1 以外の整数）を入れてください。"));
    // The queued answer would let a save go through, so the empty folder shows, besides the
    // missing dialog, that nothing was written before the check.
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }

  // The first desk row by row is named: (3, 1) comes before (1, 2).
  AppState state = StateWithGrid({{"1", "2", name}, {"", "5", "6"}});
  ScriptedPlatform platform;
  SaveSeatNumbers(state, platform);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find(Utf8(u8"左から 3 列目、上から 1 行目")), std::string::npos);
  EXPECT_TRUE(platform.saveDialogs.empty());

  // Any other whole number passes the check, written as its plain value.
  TempFolder folder;
  AppState numbers = StateWithGrid({{"-2", "0x1F", " 7", "+0"}});
  ScriptedPlatform saver;
  saver.saveAnswers.push_back(folder / "s.tex");
  SaveSeatNumbers(numbers, saver);
  EXPECT_TRUE(saver.messages.empty());
  // The piece searched for begins and ends with CR LF, so the row must fill a whole line. 0x1F is
  // written as 31, the blank before 7 is gone and +0 has lost its sign; a comma follows each
  // value.
  EXPECT_NE(ReadFile(folder / "s.zbn").find("\r\n$,-2,31,7,0,\r\n"), std::string::npos);
}

TEST(SaveSeatNumbers, ALotteryNumberOnTwoDesksIsNamedAndNothingIsWritten) {
  // The same value written two ways counts once too: " 3" and "+3" are both 3.
  const std::vector<std::vector<std::string>> grids[] = {
      {{"1", "2", "3"}, {"4", "2", "6"}},
      {{"1", "2", " 3"}, {"4", "5", "+3"}},
  };
  // The arguments are the number and then column and row of both desks, counted from 0. In the
  // first grid 2 stands at (1, 0) and (1, 1), in the second 3 stands at (2, 0) and (2, 1).
  const std::string expected[] = {messages::SeatNumberOnTwoDesks(2, 1, 0, 1, 1),
                                  messages::SeatNumberOnTwoDesks(3, 2, 0, 2, 1)};
  for (std::size_t k = 0; k < std::size(grids); ++k) {
    SCOPED_TRACE(k);
    TempFolder folder;
    AppState state = StateWithGrid(grids[k]);
    ScriptedPlatform platform;
    platform.saveAnswers.push_back(folder / "SekiBan.tex");  // must stay unused
    SaveSeatNumbers(state, platform);
    EXPECT_TRUE(platform.saveDialogs.empty());
    EXPECT_EQ(platform.messages, std::vector<std::string>{expected[k]});
    EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
  }
  // The comparison in the loop takes its text from the message function itself. Here the wording
  // is held against written-out text, along with the step from counting at 0 to counting at 1:
  // column 1, row 0 must read as column 2, row 1.
  EXPECT_NE(expected[0].find(Utf8(u8"座席番号 2 が 2 つの机にある")), std::string::npos);
  EXPECT_NE(expected[0].find(Utf8(u8"左から 2 列目・上から 1 行目と、左から 2 列目・上から 2 行目")), std::string::npos);

  // Desks kept empty or for a particular student may share a number of 500 or more.
  TempFolder folder;
  AppState reserved = StateWithGrid({{"1", "500"}, {"2", "500"}});
  ScriptedPlatform saver;
  saver.saveAnswers.push_back(folder / "s.tex");
  SaveSeatNumbers(reserved, saver);
  EXPECT_TRUE(saver.messages.empty());
  // Both desks with 500 are left out of the lottery, so the rule against a number on two desks
  // does not reach them and the save goes through.
  EXPECT_TRUE(std::filesystem::exists(folder / "s.zbn"));
}

TEST(SaveSeatNumbers, WritesTheThreeExampleFilesAfterTheDialog) {
  TempFolder folder;
  AppState state = ExampleState();
  // The example has two columns, so column 2 lies outside what is shown. Text kept there must
  // neither stop the save nor turn up in a file; the comparisons with the fixtures below cover the
  // second half.
  state.seatGrid.Set(2, 0, "outside");  // a hidden cell blocks nothing
  ScriptedPlatform platform;
  platform.saveAnswers.push_back(folder / "SekiBan.tex");
  SaveSeatNumbers(state, platform);

  ASSERT_EQ(platform.saveDialogs.size(), 1u);
  const FileDialogSpec& dialog = platform.saveDialogs[0];
  EXPECT_EQ(dialog.filter, Utf8(u8"LaTeX ファイル|*.tex"));
  EXPECT_EQ(dialog.defaultExtension, "tex");
  EXPECT_EQ(dialog.proposedName, "SekiBan.tex");
  // The dialog's own question covers just the file chosen in it, here the sheet. The other two
  // names are derived afterwards, and the slips have a question of their own, tested further down.
  EXPECT_TRUE(dialog.confirmOverwrite);
  EXPECT_TRUE(platform.messages.empty());
  // The folder of the chosen file is remembered in the state once the save has gone through.
  EXPECT_EQ(state.workingFolder, folder.Path());
  EXPECT_TRUE(SameDocument(Fixture("seat-number-sheet-example.tex"), ReadFile(folder / "SekiBan.tex")));
  EXPECT_TRUE(SameDocument(Fixture("seat-numbers-example.zbn"), ReadFile(folder / "SekiBan.zbn")));
  EXPECT_TRUE(SameDocument(Fixture("lottery-slips-example.tex"), ReadFile(folder / "KujiHiki.tex")));
}

TEST(SaveSeatNumbers, PathRules) {
  struct Case {
    const char* name;
    std::string subfolder;
    std::string answer;
    std::vector<std::string> files;  // every file the folder then holds
    std::string zbnAt;               // where the seat-number file lands
  };
  // The extension is looked for behind the last dot of the file name alone: a.b.tex leads to
  // a.b.zbn, and the dot in class.2 does not count, so seat still gets its .tex. A name that
  // already has an extension keeps it, whatever it is.
  const Case cases[] = {
      {"no extension", "", "SekiBan", {"KujiHiki.tex", "SekiBan.tex", "SekiBan.zbn"}, "SekiBan.zbn"},
      {"another extension", "", "Sheet.TEX", {"KujiHiki.tex", "Sheet.TEX", "Sheet.zbn"}, "Sheet.zbn"},
      {"several dots", "", "a.b.tex", {"KujiHiki.tex", "a.b.tex", "a.b.zbn"}, "a.b.zbn"},
      // The seat-number file is written after the sheet and takes its place.
      {".zbn chosen", "", "x.zbn", {"KujiHiki.tex", "x.zbn"}, "x.zbn"},
      // Likewise the slips, written last, take the place of a sheet named like them.
      {"KujiHiki.tex chosen", "", "KujiHiki.tex", {"KujiHiki.tex", "KujiHiki.zbn"}, "KujiHiki.zbn"},
      {"a dot in the folder name", "class.2", "seat", {"KujiHiki.tex", "seat.tex", "seat.zbn"}, "seat.zbn"},
      // Japanese names go to the system as they are (on Windows as UTF-16).
      {"a Japanese folder and name", Utf8(u8"２年３組"), Utf8(u8"座席.tex"),
       {"KujiHiki.tex", Utf8(u8"座席.tex"), Utf8(u8"座席.zbn")}, Utf8(u8"座席.zbn")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    std::string folder = c.subfolder.empty() ? root.Path() : root / c.subfolder;
    // Without a subfolder this is the temporary folder itself; creating a folder that already
    // exists does nothing and is no error.
    std::filesystem::create_directory(test::NativePath(folder));
    AppState state = ExampleState();
    ScriptedPlatform platform;
    platform.saveAnswers.push_back(folder + "/" + c.answer);
    SaveSeatNumbers(state, platform);

    // The lists in the table must be in the order in which NamesIn gives the names: capitals
    // before small letters, Japanese names last.
    EXPECT_EQ(test::NamesIn(folder), c.files);
    // The content does not depend on the name chosen. For x.zbn this also proves the order of
    // writing, as the sheet went to the same path.
    EXPECT_EQ(ReadFile(folder + "/" + c.zbnAt), Fixture("seat-numbers-example.zbn"));
    EXPECT_EQ(ReadFile(folder + "/KujiHiki.tex"), Fixture("lottery-slips-example.tex"));
    EXPECT_EQ(state.workingFolder, folder);
    EXPECT_TRUE(platform.messages.empty());
  }
}

// The slips have one name in every folder: slips another numbering saved
// there are replaced only after the teacher says so.
TEST(SaveSeatNumbers, SlipsOfAnotherNumberingAreReplacedOnlyAfterAsking) {
  const AppState classOne = StateWithGrid({{"3", "1"}, {"2", "600"}});
  const AppState classTwo = StateWithGrid({{"1", "2", "3"}, {"5", "4", "6"}});
  struct Case {
    const char* name;
    bool sameSheet;       // class one saved again at its own sheet, numbered anew
    bool answer;          // "はい" to replacing
    bool asked;
    bool replaced;
  };
  const Case cases[] = {
      {"another class, yes", false, true, true, true},
      {"another class, no: nothing written", false, false, true, false},
      {"the same sheet numbered again", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    AppState first = classOne;
    ScriptedPlatform platform;
    platform.saveAnswers.push_back(folder / "1kumi.tex");
    SaveSeatNumbers(first, platform);
    const std::string classOneSlips = ReadFile(folder / "KujiHiki.tex");

    // The second numbering of class one draws 1, 3, 2 where the first had 3, 1, 2. The slips
    // therefore really change, and the missing question can only be due to the sheet being the
    // same file.
    AppState second = c.sameSheet ? StateWithGrid({{"1", "3"}, {"2", "600"}}) : classTwo;
    platform.saveAnswers.push_back(folder / (c.sameSheet ? "1kumi.tex" : "2kumi.tex"));
    // An answer is queued even where no question is expected; the count of recorded questions
    // tells whether one was put.
    platform.yesNoAnswers.push_back(c.answer);
    std::vector<WrittenDocument> written = SaveSeatNumbers(second, platform);
    EXPECT_EQ(platform.questions.size(), c.asked ? 1u : 0u);
    if (c.asked) {
      EXPECT_NE(platform.questions[0].find("KujiHiki.tex"), std::string::npos);
    }
    // The slips must equal the old ones exactly when the case says they were not replaced.
    EXPECT_EQ(ReadFile(folder / "KujiHiki.tex") == classOneSlips, !c.replaced);
    // Three files are saved but two documents are handed back. An empty list means that the save
    // did not take place, which other tests here use as the sign of failure.
    EXPECT_EQ(written.size(), c.replaced ? 2u : 0u);
    if (!c.replaced) {
      // The question comes before the first file is written: after a no, not even the sheet and
      // the seat-number file, whose names were free, may exist.
      EXPECT_FALSE(test::FileExists(folder / "2kumi.tex"));
      EXPECT_FALSE(test::FileExists(folder / "2kumi.zbn"));
      ASSERT_EQ(platform.messages.size(), 1u);
      EXPECT_NE(platform.messages[0].find(Utf8(u8"何も保存しませんでした")), std::string::npos);
    }
  }

  // The same numbering saved under another name writes the same slips: nothing to ask.
  TempFolder folder;
  AppState state = classOne;
  ScriptedPlatform platform;
  platform.saveAnswers.push_back(folder / "a.tex");
  platform.saveAnswers.push_back(folder / "b.tex");
  SaveSeatNumbers(state, platform);
  SaveSeatNumbers(state, platform);
  EXPECT_TRUE(platform.questions.empty());
  EXPECT_TRUE(test::FileExists(folder / "b.zbn"));
}

TEST(SaveSeatNumbers, CancelWritesNothing) {
  TempFolder folder;
  AppState state = ExampleState();
  // A folder remembered from earlier must outlast a cancelled dialog.
  state.workingFolder = "/somewhere";
  ScriptedPlatform platform;
  // std::nullopt is the script's way of closing the dialog without a choice.
  platform.saveAnswers.push_back(std::nullopt);
  SaveSeatNumbers(state, platform);
  EXPECT_EQ(platform.saveDialogs.size(), 1u);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_EQ(state.workingFolder, "/somewhere");
  EXPECT_TRUE(std::filesystem::is_empty(folder.Path()));
}

TEST(SaveSeatNumbers, AFileThatCannotBeWrittenIsToldAndNoneIsReplaced) {
  TempFolder folder;
  // A folder standing where the seat-number file should go; the sheet and the
  // slips of the last numbering are there.
  std::filesystem::create_directory(folder / "SekiBan.zbn");
  WriteFile(folder / "SekiBan.tex", "old sheet");
  AppState state = ExampleState();
  ScriptedPlatform platform;
  platform.saveAnswers.push_back(folder / "SekiBan.tex");
  EXPECT_TRUE(SaveSeatNumbers(state, platform).empty()) << "nothing to make PDFs of";

  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0],
            messages::SeatNumbersNotSaved(Utf8(u8"・") + AsShown(folder / "SekiBan.zbn") +
                                          Utf8(u8"：同じ名前のフォルダーなどがあり、ファイルを置けません。")));
  EXPECT_TRUE(std::filesystem::is_directory(folder / "SekiBan.zbn"));
  // The sheet comes before the seat-number file in the order of saving. That it still holds its
  // old text shows that a failure at a later file holds back the earlier ones too.
  EXPECT_EQ(ReadFile(folder / "SekiBan.tex"), "old sheet");
  // No slips of a numbering that was not saved, and no scratch file.
  EXPECT_EQ(test::NamesIn(folder.Path()), (std::vector<std::string>{"SekiBan.tex", "SekiBan.zbn"}));
}

TEST(SaveSeatNumbers, AFolderThatDoesNotExistNamesAllThreeFilesInOrder) {
  TempFolder root;
  std::string missing = root / "missing";
  AppState state = ExampleState();
  ScriptedPlatform platform;
  platform.saveAnswers.push_back(missing + "/SekiBan.tex");
  SaveSeatNumbers(state, platform);
  ASSERT_EQ(platform.messages.size(), 1u);
  std::string lines;
  for (const char* name : {"/SekiBan.tex", "/SekiBan.zbn", "/KujiHiki.tex"}) {
    // Each file gets its own line, although the missing folder is the reason for all three.
    lines += Utf8(u8"・") + AsShown(missing + name) + Utf8(u8"：フォルダー ") + AsShown(missing) + Utf8(u8" がありません。\n");
  }
  // The lines are separated, not ended, by a line break, so the last one goes.
  lines.pop_back();
  EXPECT_EQ(platform.messages[0], messages::SeatNumbersNotSaved(lines));
  // Saving does not create the folder it was pointed to.
  EXPECT_FALSE(FileExists(missing));
}

// The three files of a numbering are replaced together or not at all. Run as
// a teacher would (the user nobody when the tests run as root, for whom
// permission bits do not bind): each file read-only in turn, then the folder.
TEST(SaveSeatNumbers, AReadOnlyFileOrFolderReplacesNoneAndNamesEachFile) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits and other users are tested on POSIX";
#else
  // This is the order in which the message names the files. The read-only index below counts in
  // it, and it differs from the sorted order in which the folder is listed at the end.
  const char* const names[] = {"SekiBan.tex", "SekiBan.zbn", "KujiHiki.tex"};
  const std::string readOnlyFile = Utf8(u8"：読み取り専用になっていて、書き込めません。");
  struct Case {
    const char* what;
    int readOnly;  // the index of the read-only file; -1: the folder is read-only
  };
  for (const Case& c : {Case{"sheet", 0}, Case{"seat-number file", 1}, Case{"slips", 2}, Case{"folder", -1}}) {
    SCOPED_TRACE(c.what);
    TempFolder scratch;
    // The user nobody has to pass through this outer folder to reach the one inside it.
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
    const std::string folder = scratch / "class";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    AppState state = ExampleState();
    // The last numbering, saved by the teacher.
    for (const char* name : names) {
      const std::string path = folder + "/" + name;
      WriteFile(path, std::string("old ") + name);
      ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
      if (::geteuid() == 0) {
        // Given to nobody, the file is ruled by its owner's permission bits when nobody saves,
        // just as a teacher's own file would be.
        ASSERT_EQ(::chown(path.c_str(), test::NobodyId, test::NobodyId), 0);
      }
    }
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder.c_str(), test::NobodyId, test::NobodyId), 0);
    }
    const std::string readOnly = c.readOnly >= 0 ? folder + "/" + names[c.readOnly] : folder;
    // This comes after the files have been made and given away, for a folder without write
    // permission takes no new ones. 0444 bars writing to the one file; 0555 bars creating and
    // renaming in the folder but still lets its files be read.
    ASSERT_EQ(::chmod(readOnly.c_str(), c.readOnly >= 0 ? 0444 : 0555), 0);
    std::vector<std::string> before;
    // A replacement by rename would bring another inode number, and a write into the old file
    // another modification time. Both are noted before saving, so that either is noticed even
    // where the content would be the same again.
    std::vector<struct stat> statsBefore;
    for (const char* name : names) {
      before.push_back(ReadFile(folder + "/" + name));
      struct stat info {};
      ::stat((folder + "/" + name).c_str(), &info);
      statsBefore.push_back(info);
    }

    // The save runs as another user in a child process, so its result has to travel back: the
    // messages go through fd, and the exit code is 1 if documents were handed on. The platform is
    // made inside because its records are read there.
    test::ChildResult child = test::RunInChild(test::BecomeNobody, [&](int fd) {
      ScriptedPlatform platform;
      platform.saveAnswers.push_back(folder + "/SekiBan.tex");
      platform.yesNoAnswers.push_back(true);  // the old slips may go
      const bool typeset = !SaveSeatNumbers(state, platform).empty();
      for (const auto& message : platform.messages) test::WriteToFd(fd, message);
      return typeset ? 1 : 0;
    });
    if (child.exitCode == test::ChildCannotDropPrivileges) GTEST_SKIP() << "cannot become the user nobody here";
    EXPECT_EQ(child.exitCode, 0) << "a failed save hands no document on for PDFs";

    std::string lines;
    for (int i = 0; i < 3; ++i) {
      // A read-only file is named alone, while a read-only folder stops all three, so each of them
      // gets a line.
      if (c.readOnly >= 0 && i != c.readOnly) continue;
      lines += Utf8(u8"・") + folder + "/" + names[i] +
               (c.readOnly >= 0 ? readOnlyFile
                                : Utf8(u8"：フォルダー ") + folder +
                                      Utf8(u8" には書き込みが許可されていないため、ファイルを作れません。")) +
               "\n";
    }
    lines.pop_back();
    EXPECT_EQ(child.output, messages::SeatNumbersNotSaved(lines));
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(names[i]);
      const std::string path = folder + "/" + names[i];
      EXPECT_EQ(ReadFile(path), before[static_cast<std::size_t>(i)]);
      // Not rewritten in place either: the same file, not touched since.
      struct stat after {};
      ::stat(path.c_str(), &after);
      EXPECT_EQ(after.st_ino, statsBefore[static_cast<std::size_t>(i)].st_ino);
      EXPECT_EQ(after.st_mtim.tv_sec, statsBefore[static_cast<std::size_t>(i)].st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, statsBefore[static_cast<std::size_t>(i)].st_mtim.tv_nsec);
    }
    ::chmod(folder.c_str(), 0755);
    // No scratch file may stay beside the three, whichever of them stopped the save.
    EXPECT_EQ(test::NamesIn(folder), (std::vector<std::string>{"KujiHiki.tex", "SekiBan.tex", "SekiBan.zbn"}));
  }
#endif
}

// Every file could be written beside its target, but the last rename is
// refused: in a folder with the sticky bit (as /tmp), a file another user
// owns may be written to but not replaced. The files already renamed get
// their old bytes back, and the one that was new goes again.
TEST(SaveSeatNumbers, ARefusedRenamePutsBackTheFilesAlreadyReplaced) {
#ifdef _WIN32
  GTEST_SKIP() << "permission bits and other users are tested on POSIX";
#else
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the slips to another user";
  TempFolder scratch;
  ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
  const std::string folder = scratch / "class";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  // Everyone may create files here, but the sticky bit lets a user rename over or remove only
  // files of his own, unless the folder is his. The folder belongs to root, so nobody is bound by
  // this.
  ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
  WriteFile(folder + "/SekiBan.tex", "old sheet");
  // The sheet belongs to nobody, so its replacement succeeds first and then has to be taken back
  // when the slips are refused.
  ASSERT_EQ(::chown((folder + "/SekiBan.tex").c_str(), test::NobodyId, test::NobodyId), 0);
  WriteFile(folder + "/KujiHiki.tex", "slips of root");  // root's, writable by everyone
  // With write permission for everyone, a look at the file's permission bits finds nothing wrong,
  // and the refusal comes only when the new slips are to take the old ones' place.
  ASSERT_EQ(::chmod((folder + "/KujiHiki.tex").c_str(), 0666), 0);
  AppState state = ExampleState();

  test::ChildResult child = test::RunInChild(test::BecomeNobody, [&](int fd) {
    ScriptedPlatform platform;
    platform.saveAnswers.push_back(folder + "/SekiBan.tex");
    platform.yesNoAnswers.push_back(true);  // the old slips may go
    const bool typeset = !SaveSeatNumbers(state, platform).empty();
    for (const auto& message : platform.messages) test::WriteToFd(fd, message);
    return typeset ? 1 : 0;
  });
  if (child.exitCode == test::ChildCannotDropPrivileges) GTEST_SKIP() << "cannot become the user nobody here";
  EXPECT_EQ(child.exitCode, 0);
  // Just the file that was refused is named, not the two that were put back.
  EXPECT_EQ(child.output, messages::SeatNumbersNotSaved(Utf8(u8"・") + folder + "/KujiHiki.tex" +
                                                       Utf8(u8"：書き込みが許可されていません。")));
  EXPECT_EQ(ReadFile(folder + "/SekiBan.tex"), "old sheet");
  EXPECT_EQ(ReadFile(folder + "/KujiHiki.tex"), "slips of root");
  // SekiBan.zbn did not exist before, so putting things back means removing it.
  EXPECT_EQ(test::NamesIn(folder), (std::vector<std::string>{"KujiHiki.tex", "SekiBan.tex"}));
#endif
}

// A numbering is unsaved work from "座席番号発生" until its seat-number file
// is written or a seat-number file is loaded; clearing the grid leaves none.
TEST(SaveSeatNumbers, ANumberingIsUnsavedUntilItsFileIsWrittenOrLoaded) {
  TempFolder folder;
  FixedClock clock(1700000000);
  AppState state = StateWithGrid({{"", "500"}, {"", ""}});
  ScriptedPlatform platform;
  // Runs one command and then compares the flag. All steps work on the same state, folder and
  // platform, so their order counts: the file loaded near the end is the one written by the step
  // "saved".
  auto step = [&](const char* what, auto&& command, bool unsaved) {
    SCOPED_TRACE(what);
    command();
    EXPECT_EQ(state.numberingUnsaved, unsaved);
  };
  step("numbered", [&] { NumberSeats(state, clock); }, true);
  step("the dialog cancelled", [&] {
    platform.saveAnswers.push_back(std::nullopt);
    SaveSeatNumbers(state, platform);
  }, true);
  // A folder with the name of the seat-number file makes the next save fail, and a failed save
  // must leave the numbering unsaved.
  std::filesystem::create_directory(folder / "Blocked.zbn");
  step("the seat-number file not written", [&] {
    platform.saveAnswers.push_back(folder / "Blocked.tex");
    SaveSeatNumbers(state, platform);
  }, true);
  step("saved", [&] {
    platform.saveAnswers.push_back(folder / "SekiBan.tex");
    SaveSeatNumbers(state, platform);
  }, false);
  // With a number on every desk there is nothing left to draw, so the saved numbering stays as it
  // is and the flag must not be set again.
  step("a full grid numbered again: nothing new", [&] { NumberSeats(state, clock); }, false);
  // One desk emptied is enough: the number drawn for it is not in the file saved before.
  step("a desk emptied and numbered", [&] {
    state.seatGrid.Set(0, 0, std::string());
    NumberSeats(state, clock);
  }, true);
  // Loading replaces the changed numbering by the one in the file, so grid and file agree again.
  step("loaded", [&] {
    platform.openAnswers.push_back(folder / "SekiBan.zbn");
    LoadSeatNumbers(state, platform);
  }, false);
  // The first clearing makes room, since numbering a full grid would change nothing. The numbering
  // then sets the flag, and the second clearing has to take it back.
  step("cleared after numbering", [&] {
    ClearSeats(state);
    NumberSeats(state, clock);
    ClearSeats(state);
  }, false);
  // Over all steps one message is expected, from the blocked save; the cancelled dialog and the
  // other steps say nothing.
  EXPECT_EQ(platform.messages,
            std::vector<std::string>{messages::SeatNumbersNotSaved(
                Utf8(u8"・") + AsShown(folder / "Blocked.zbn") + Utf8(u8"：同じ名前のフォルダーなどがあり、ファイルを置けません。"))});
}

// ---------------------------------------------------------------- the whole road

TEST(SeatNumbersRoad, NumberSaveAndLoadAFiveByEightGrid) {
  // The state is filled by hand, so the fields have to agree with each other: 5 columns times 8
  // rows are 40 desks, and the grid gets the same size.
  AppState state;
  state.title = Cp932Literal(u8"２年３組　座席表（９月１日～）");
  state.columns = 5;
  state.rows = 8;
  state.totalDesks = 40;
  state.seatGrid.Resize(5, 8);  // the page switch
  // The arguments are column and row, so the two reserved desks are the first and the last of the
  // grid, (0, 0) and (4, 7).
  state.seatGrid.Set(0, 0, "500");
  state.seatGrid.Set(4, 7, "501");
  FixedClock clock(1700000000);
  NumberSeats(state, clock);

  // 38 free desks hold 1..38 once each; the reserved desks kept their numbers.
  std::multiset<int> numbers;
  for (int r = 0; r < 8; ++r) {
    // std::stoi throws on an empty cell, so a desk left without a number fails the test at this
    // point.
    for (int c = 0; c < 5; ++c) numbers.insert(std::stoi(state.seatGrid.At(c, r)));
  }
  std::multiset<int> want{500, 501};
  for (int n = 1; n <= 38; ++n) want.insert(n);
  // A multiset keeps repeated numbers, so one drawn twice would show. The expected files below are
  // built from these numbers, hence the test stops here if they are wrong.
  ASSERT_EQ(numbers, want);

  TempFolder folder;
  ScriptedPlatform platform;
  platform.saveAnswers.push_back(folder / "SekiBan");
  SaveSeatNumbers(state, platform);
  EXPECT_TRUE(platform.messages.empty());

  // The expected files, built from the grid as the formats describe them.
  std::string zbnRows, sheetRows, slips;
  int count = 0;
  for (int r = 0; r < 8; ++r) {
    zbnRows += "$,";
    for (int c = 0; c < 5; ++c) {
      // The numbers in the grid are plain digits by now, so the cell's text can go into all three
      // files without conversion. Which desk drew which number does not matter, as the expected
      // files follow the grid.
      const std::string& v = state.seatGrid.At(c, r);
      zbnRows += v + ",";
      bool reserved = v == "500" || v == "501";
      if (!reserved) sheetRows += "{\\Bf " + v + "}";
      // A reserved desk adds no text, but its separator stays. The fifth column closes the row in
      // place of an &.
      sheetRows += c < 4 ? "&" : "\\\\ \\hline\r\n";
      if (!reserved) {
        slips += Slip(v);
        // 38 slips make 12 full lines, and the last two stand without a line ending.
        if (++count % 3 == 0) slips += LineOfSlipsEnds;
      }
    }
    zbnRows += "\r\n";
  }
  // Puts this class's title in place of the example's in a fixture's head. The example's title has
  // to be in there: when find comes up empty, replace throws.
  auto retitled = [&](std::string head) {
    const std::string oldTitle = Cp932Literal(u8"１年１組　座席表（５月１日～）");
    head.replace(head.find(oldTitle), oldTitle.size(), state.title);
    return head;
  };
  // Two comment lines, the title behind D, columns and rows behind C and R, then a $ line for each
  // row of desks.
  std::string zbn = SjisDocument(u8"%, ミズハネ 『クモザ』Ver.2.02\n%, 座席番号データ～『クモザ』の読み込み用\n") +
                    "D," + state.title + "\r\nC,5\r\nR,8\r\n" + zbnRows;
  std::string sheet = retitled(SheetParts().head) + "\\begin{tabular}{|c|c|c|c|c|}\\hline\r\n" + sheetRows +
                      SheetParts().tail;
  std::string lots = retitled(SlipsParts().head) + slips + SlipsParts().tail;

  EXPECT_TRUE(SameDocument(sheet, ReadFile(folder / "SekiBan.tex")));
  EXPECT_TRUE(SameDocument(zbn, ReadFile(folder / "SekiBan.zbn")));
  EXPECT_TRUE(SameDocument(lots, ReadFile(folder / "KujiHiki.tex")));
  EXPECT_EQ(Count(lots, "\\fbox{\\begin{tabular}"), 38u);

  // A new state makes sure that what is compared below came through the file and was not left over
  // from numbering.
  AppState fresh;
  ScriptedPlatform loader;
  loader.openAnswers.push_back(folder / "SekiBan.zbn");
  LoadSeatNumbers(fresh, loader);
  EXPECT_TRUE(loader.messages.empty());
  EXPECT_EQ(fresh.title, state.title);
  EXPECT_EQ(fresh.columns, 5);
  EXPECT_EQ(fresh.rows, 8);
  // The file holds 5 columns and 8 rows but no desk count, which still has to be 40 after loading.
  EXPECT_EQ(fresh.totalDesks, 40);
  EXPECT_EQ(fresh.seatGrid.columns, 5);
  EXPECT_EQ(fresh.seatGrid.rows, 8);
  EXPECT_EQ(fresh.seatGrid.cells, state.seatGrid.cells);

  // This stands last so that the comparisons and the loading above also run where pLaTeX is not
  // installed.
  SKIP_WITHOUT_PLATEX("the saved documents were checked but");
  EXPECT_TRUE(test::TypesetsWithPlatex(ReadFile(folder / "SekiBan.tex"), "SekiBan"));
  EXPECT_TRUE(test::TypesetsWithPlatex(ReadFile(folder / "KujiHiki.tex"), "KujiHiki"));
}

}  // namespace
}  // namespace kumoza
