/*
 * Checks the LaTeX seating chart with gtest, first as text in memory and then as a file written
 * through the output command. A small classroom in an AppState is turned into a two-page document,
 * which is compared with whole expected documents or searched line by line. The output tests hand
 * a ScriptedPlatform its dialog and yes/no answers beforehand, run OutputSeatingChart, then look
 * at the dialogs, questions and messages it recorded and at the files in a temporary folder.
 * Questions come before the save dialog, so a "no" leaves the disk as it was. Tests that need
 * platex check for it first.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/Assembly.h"
#include "core/commands/DialogSteps.h"
#include "core/text/Sjis.h"
#include "output/Document.h"
#include "output/SeatingChart.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::TempFolder;

// The 2 × 2 classroom: 山田 front left, 佐藤 front right, a reserved desk
// back left, 鈴木 back right.
AppState TwoByTwo() {
  AppState state;
  // Grid coordinates are (column, row) throughout. The grid holds the texts on screen, while the
  // occupants set below hold roster indices. No student's name is put in the grid here, yet the
  // charts print names, so they must come from occupants and roster.
  state.seatGrid.Resize(2, 2);
  state.seatGrid.Set(0, 1, "500");
  // The order of the records matters, because occupants refer to them by index: 0 is 山田, 1 is 鈴木,
  // 2 is 佐藤. The second field is the full name that the plain chart prints; the separate surname,
  // given name and readings feed the chart with ruby.
  state.roster = {Student{"1", Cp932Literal(u8"山田　太郎"), Cp932Literal(u8"山田"), Cp932Literal(u8"太郎"), Cp932Literal(u8"やまだ"), Cp932Literal(u8"たろう"), "1"},
                  Student{"2", Cp932Literal(u8"鈴木　一郎"), Cp932Literal(u8"鈴木"), Cp932Literal(u8"一郎"), Cp932Literal(u8"すずき"), Cp932Literal(u8"いちろう"), "4"},
                  Student{"3", Cp932Literal(u8"佐藤　花子"), Cp932Literal(u8"佐藤"), Cp932Literal(u8"花子"), Cp932Literal(u8"さとう"), Cp932Literal(u8"はなこ"), "2"}};
  state.studentCount = 3;
  // The third argument is a roster index, not a student number: desk (1, 0) gets index 2, which is
  // student "3", 佐藤.
  state.SetOccupant(0, 0, 0);
  state.SetOccupant(1, 0, 2);
  state.SetOccupant(0, 1, NoStudent);
  state.SetOccupant(1, 1, 1);
  state.canChooseRuby = true;  // the roster has readings
  return state;
}

// Page 1 prints row 0 first and the 教卓 box below the table. Page 2 prints the box first and the
// desks turned by 180 degrees, so desk (c, r) moves to (1 - c, 1 - r): 山田 goes from the first cell
// to the last. The reserved desk is an empty cell, without its "500" and without \Bf. TwoByTwo
// sets no title, so the one expected here is what a fresh AppState holds.
const std::string ChartWithoutRuby = test::SjisDocument(
    u8"%% ミズハネ 『クモザ』Ver.2.02\n"
    u8"%% 座席表～ルビなし\n"
    u8"\\documentclass[12pt,b5paper,landscape]{jarticle}\n"
    u8"\\parindent=0pt\n"
    u8"\\pagestyle{empty}\n"
    u8"%%%%%%%%%%%%%%%%%% ここの設定を変えると印字位置が異なる！！\n"
    u8"\\topmargin=-1.5cm\n"
    u8"\\headheight=0pt\n"
    u8"\\evensidemargin=-1.2cm\n"
    u8"\\oddsidemargin=-1.2cm\n"
    u8"\\textwidth=23cm\n"
    u8"\\textheight=15cm\n"
    u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    u8"\\def\\Bf{\\bfseries}\n"
    u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    u8"\\begin{document}\n"
    u8"\\large\n"
    u8"\\begin{center}\n"
    u8"\\fbox{\\huge\\bfseries １年１組　座席表（５月１日～）}\n"
    u8"\\renewcommand{\\arraystretch}{1.5} %%%% この値で表の縦幅を変更する。\n"
    u8"\\setlength{\\tabcolsep}{0.15in} %%%% この値で表の横幅を変更する。\n"
    u8"\n"
    u8"\\vspace{2zh}\n"
    u8"\\begin{tabular}{|c|c|}\\hline\n"
    u8"\\Bf 山田　太郎&\\Bf 佐藤　花子\\\\ \\hline\n"
    u8"&\\Bf 鈴木　一郎\\\\ \\hline\n"
    u8"\\end{tabular}\n"
    u8"\n"
    u8"\\vspace{1zh}\n"
    u8"\\fbox{\\Large\\bfseries 教　卓}\n"
    u8"\\end{center}\n"
    u8"\n"
    u8"\\clearpage\n"
    u8"\n"
    u8"\\begin{center}\n"
    u8"\\fbox{\\huge\\bfseries １年１組　座席表（５月１日～）}\n"
    u8"\n"
    u8"\\vspace{2zh}\n"
    u8"\\fbox{\\Large\\bfseries 教　卓}\n"
    u8"\n"
    u8"\\vspace{1zh}\n"
    u8"\\renewcommand{\\arraystretch}{1.5} %%%% この値で表の縦幅を変更する。\n"
    u8"\\setlength{\\tabcolsep}{0.15in} %%%% この値で表の横幅を変更する。\n"
    u8"\n"
    u8"\\begin{tabular}{|c|c|}\\hline\n"
    u8"\\Bf 鈴木　一郎&\\\\ \\hline\n"
    u8"\\Bf 佐藤　花子&\\Bf 山田　太郎\\\\ \\hline\n"
    u8"\\end{tabular}\n"
    u8"\n"
    u8"\\end{center}\n"
    u8"\\end{document}\n");

// Differs from the plain chart in its second line, in ten added lines that define \ruby, in a
// second \large on page 2 and in the name cells. \ruby takes the wider of name and reading as the
// box width and centres both in it. Surname and given name get a \ruby each, joined by a
// full-width space, so each reading stands over its own part.
const std::string ChartWithRuby = test::SjisDocument(
    u8"%% ミズハネ 『クモザ』Ver.2.02\n"
    u8"%% 座席表～ルビ付き\n"
    u8"\\documentclass[12pt,b5paper,landscape]{jarticle}\n"
    u8"\\parindent=0pt\n"
    u8"\\pagestyle{empty}\n"
    u8"%%%%%%%%%%%%%%%%%% ここの設定を変えると印字位置が異なる！！\n"
    u8"\\topmargin=-1.5cm\n"
    u8"\\headheight=0pt\n"
    u8"\\evensidemargin=-1.2cm\n"
    u8"\\oddsidemargin=-1.2cm\n"
    u8"\\textwidth=23cm\n"
    u8"\\textheight=15cm\n"
    u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    u8"\\def\\Bf{\\bfseries}\n"
    u8"%% ルビを振る　次の tiny か footnotesize のいずれかを選択できる\n"
    u8"%%\\def\\rubyfont{\\tiny}\n"
    u8"\\def\\rubyfont{\\footnotesize}\n"
    u8"\\def\\ruby#1#2{\\leavevmode%\n"
    u8"  \\setbox0=\\hbox{#1}\\setbox1=\\hbox{\\rubyfont #2}%\n"
    u8"  \\ifdim\\wd0>\\wd1 \\dimen0=\\wd0\\else\\dimen0=\\wd1\\fi\n"
    u8"  \\hbox{\\kanjiskip=\\fill\n"
    u8"  \\vbox{\\hbox to\\dimen0{\\rubyfont \\hfil#2\\hfil}%\n"
    u8"  \\nointerlineskip \\hbox to \\dimen0{\\hfil#1\\hfil}%\n"
    u8"}}}\n"
    u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%\n"
    u8"\\begin{document}\n"
    u8"\\large\n"
    u8"\\begin{center}\n"
    u8"\\fbox{\\huge\\bfseries １年１組　座席表（５月１日～）}\n"
    u8"\\renewcommand{\\arraystretch}{1.5} %%%% この値で表の縦幅を変更する。\n"
    u8"\\setlength{\\tabcolsep}{0.15in} %%%% この値で表の横幅を変更する。\n"
    u8"\n"
    u8"\\vspace{2zh}\n"
    u8"\\begin{tabular}{|c|c|}\\hline\n"
    u8"\\ruby{\\Bf 山田}{やまだ}　\\ruby{\\Bf 太郎}{たろう}&\\ruby{\\Bf 佐藤}{さとう}　\\ruby{\\Bf 花子}{はなこ}\\\\ \\hline\n"
    u8"&\\ruby{\\Bf 鈴木}{すずき}　\\ruby{\\Bf 一郎}{いちろう}\\\\ \\hline\n"
    u8"\\end{tabular}\n"
    u8"\n"
    u8"\\vspace{1zh}\n"
    u8"\\fbox{\\Large\\bfseries 教　卓}\n"
    u8"\\end{center}\n"
    u8"\n"
    u8"\\clearpage\n"
    u8"\n"
    u8"\\large\n"
    u8"\\begin{center}\n"
    u8"\\fbox{\\huge\\bfseries １年１組　座席表（５月１日～）}\n"
    u8"\n"
    u8"\\vspace{2zh}\n"
    u8"\\fbox{\\Large\\bfseries 教　卓}\n"
    u8"\n"
    u8"\\vspace{1zh}\n"
    u8"\\renewcommand{\\arraystretch}{1.5} %%%% この値で表の縦幅を変更する。\n"
    u8"\\setlength{\\tabcolsep}{0.15in} %%%% この値で表の横幅を変更する。\n"
    u8"\n"
    u8"\\begin{tabular}{|c|c|}\\hline\n"
    u8"\\ruby{\\Bf 鈴木}{すずき}　\\ruby{\\Bf 一郎}{いちろう}&\\\\ \\hline\n"
    u8"\\ruby{\\Bf 佐藤}{さとう}　\\ruby{\\Bf 花子}{はなこ}&\\ruby{\\Bf 山田}{やまだ}　\\ruby{\\Bf 太郎}{たろう}\\\\ \\hline\n"
    u8"\\end{tabular}\n"
    u8"\n"
    u8"\\end{center}\n"
    u8"\\end{document}\n");

// The lines of a document, without their line ends.
std::vector<std::string> LinesOf(const std::string& document) {
  // A line counts only when CRLF ends it: "a\r\nb" gives just "a", and a document with bare LF
  // gives no lines at all. The exact counts asked of this function therefore also check the line
  // ends. Empty lines are kept.
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = document.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(document.substr(start, end - start));
  }
  return lines;
}

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

TEST(SeatingChart, WorkedExamplesByteForByte) {
  AppState state = TwoByTwo();
  EXPECT_TRUE(test::SameDocument(ChartWithoutRuby, SeatingChartText(state, RubyMode::WithoutRuby)));
  EXPECT_TRUE(test::SameDocument(ChartWithRuby, SeatingChartText(state, RubyMode::WithRuby)));
  // These two look at the expected texts themselves. The literals above end lines with \n, so
  // finding 51 and 62 lines shows that SjisDocument turned them into CRLF. The difference of 11 is
  // the ten \ruby lines plus the second \large.
  EXPECT_EQ(LinesOf(ChartWithoutRuby).size(), 51u);
  EXPECT_EQ(LinesOf(ChartWithRuby).size(), 62u);
}

TEST(SeatingChart, BothChartsTypesetWithPlatex) {
  // GTEST_SKIP leaves the test at once, so a machine without platex reports it as skipped and not
  // as passed.
  if (!test::PlatexAvailable()) GTEST_SKIP() << "platex is not installed; the charts were not typeset";
  AppState state = TwoByTwo();
  // The full name of 鈴木 stays, so the plain chart is unchanged; the chart with ruby has to remain
  // valid LaTeX with these parts empty.
  state.roster[1].kanaSurname.clear();  // a student without readings or given name
  state.roster[1].kanaGivenName.clear();
  state.roster[1].givenName.clear();
  EXPECT_TRUE(test::TypesetsWithPlatex(SeatingChartText(state, RubyMode::WithoutRuby), "Zaseki"));
  EXPECT_TRUE(test::TypesetsWithPlatex(SeatingChartText(state, RubyMode::WithRuby), "ZasekiRuby"));
}

TEST(SeatingChart, EdgeCasesOfTheGridAndTheTexts) {
  {  // 1 × 1 without a student: one "c|" and one row line per page.
    AppState state;
    state.seatGrid.Resize(1, 1);
    state.title.clear();
    // Each count of 2 below is one per page. With a single column the empty row has no "&", and
    // the cleared title still leaves its \fbox in place.
    auto lines = LinesOf(SeatingChartText(state, RubyMode::WithoutRuby));
    EXPECT_EQ(Count(lines, "\\begin{tabular}{|c|}\\hline"), 2u);
    EXPECT_EQ(Count(lines, "\\\\ \\hline"), 2u);
    EXPECT_EQ(Count(lines, "\\fbox{\\huge\\bfseries }"), 2u);
    // A plain condition instead of GTEST_SKIP, because a skip would leave the function and lose
    // the next block.
    if (test::PlatexAvailable()) {
      EXPECT_TRUE(test::TypesetsWithPlatex(SeatingChartText(state, RubyMode::WithRuby), "OneDesk"));
    }
  }
  {  // A row without students, a title and a name with LaTeX's special characters, printed as typed.
    AppState state;
    state.seatGrid.Resize(3, 2);
    state.title = "50% & #1_{x}";
    // Name, surname and given name are unrelated on purpose of the check: the rows below show
    // "A&B_{c}", so the plain chart takes the full name and does not join the parts. The empty
    // last field does not keep the student off the chart, since the occupant decides.
    state.roster = {Student{"1", "A&B_{c}", "A", "B", "a", "b", ""}};
    state.studentCount = 1;
    // In this grid of 3 columns and 2 rows, desk (2, 1) turns to (2 - 2, 1 - 1) = (0, 0): last
    // cell of the last row on page 1, first cell of the first row on page 2. Row 0 stays empty and
    // gives one "&&" line per page.
    state.SetOccupant(2, 1, 0);
    auto lines = LinesOf(SeatingChartText(state, RubyMode::WithoutRuby));
    EXPECT_EQ(Count(lines, "\\fbox{\\huge\\bfseries 50\\% \\& \\#1\\_\\{x\\}}"), 2u);
    EXPECT_EQ(Count(lines, "&&\\\\ \\hline"), 2u);
    EXPECT_EQ(Count(lines, "&&\\Bf A\\&B\\_\\{c\\}\\\\ \\hline"), 1u);  // page 1, row 1
    EXPECT_EQ(Count(lines, "\\Bf A\\&B\\_\\{c\\}&&\\\\ \\hline"), 1u);  // page 2, turned
  }
}

// Page 2 shows page 1's desks turned; a content whose page 2 holds another
// desk at a place prints that desk, not page 1's text for the place.
TEST(SeatingChart, EachPagePrintsItsOwnDesks) {
  DocumentContent content = SeatingChartContent(TwoByTwo(), RubyMode::WithRuby);
  // Must stop the test on failure, because pages[1] is used next.
  ASSERT_EQ(content.pages.size(), 2u);
  const auto sato = std::find_if(content.pages[1].begin(), content.pages[1].end(),
                                 [](const DeskContent& d) { return d.surname == Cp932Literal(u8"佐藤"); });
  ASSERT_NE(sato, content.pages[1].end());
  // Changes 佐藤 on page 2 alone, and with raw text: the "&" is escaped when the content is turned
  // into LaTeX, so the expected line has "A\&B". Reading and given name stay as they were.
  sato->surname = "A&B";
  const std::string text = SeatingChartText(content, RubyMode::WithRuby);
  const std::string yamada = Cp932Literal(u8"\\ruby{\\Bf 山田}{やまだ}　\\ruby{\\Bf 太郎}{たろう}");
  const std::string hanako = Cp932Literal(u8"　\\ruby{\\Bf 花子}{はなこ}");
  const auto lines = LinesOf(text);
  EXPECT_EQ(Count(lines, yamada + "&" + Cp932Literal(u8"\\ruby{\\Bf 佐藤}{さとう}") + hanako + "\\\\ \\hline"),
            1u);  // page 1 as it was
  EXPECT_EQ(Count(lines, Cp932Literal(u8"\\ruby{\\Bf A\\&B}{さとう}") + hanako + "&" + yamada + "\\\\ \\hline"),
            1u);  // page 2 with its own desk
}

// An occupant is printed only if its index is below studentCount. Here 7 lies outside the roster
// and 2 is still in the roster of three but not below the count of 2, so both desks come out empty
// and 山田 alone remains, with the full name despite SurnameOnly.
TEST(SeatingChart, PrintsStudentsOfTheRosterOnlyAndAlwaysFullNames) {
  AppState state = TwoByTwo();
  state.namingMode = NamingMode::SurnameOnly;
  state.seatGrid.Set(0, 0, Cp932Literal(u8"山田"));  // what the screen shows does not matter
  state.SetOccupant(1, 0, 7);                 // an index from an earlier, larger roster
  state.SetOccupant(1, 1, 2);
  state.studentCount = 2;                      // record 2 is no longer a student
  auto lines = LinesOf(SeatingChartText(state, RubyMode::WithoutRuby));
  EXPECT_EQ(Count(lines, Cp932Literal(u8"\\Bf 山田　太郎&\\\\ \\hline")), 1u);
  EXPECT_EQ(Count(lines, "&\\\\ \\hline"), 2u);  // the back row, on page 1 and turned on page 2
  EXPECT_EQ(Count(lines, Cp932Literal(u8"&\\Bf 山田　太郎\\\\ \\hline")), 1u);
}

TEST(SeatingChart, OutputAsksForAPathAndFollowsTheRubyChoice) {
  TempFolder folder;
  AppState state = TwoByTwo();
  ScriptedPlatform platform;
  // Answers are used up in order, one per save dialog: a cancel, a path without extension, and a
  // full path. The second one must end up in Zaseki.tex, replacing the "old" text.
  platform.saveAnswers = {std::nullopt, folder / "Zaseki", folder / "Plain.tex"};
  test::WriteFile(folder / "Zaseki.tex", "old");
  OutputSeatingChart(state, platform);  // cancelled: the old file stays
  EXPECT_EQ(test::ReadFile(folder / "Zaseki.tex"), "old");

  OutputSeatingChart(state, platform);  // the default, with ruby
  EXPECT_EQ(test::ReadFile(folder / "Zaseki.tex"), ChartWithRuby);
  state.rubyMode = RubyMode::WithoutRuby;
  OutputSeatingChart(state, platform);
  EXPECT_EQ(test::ReadFile(folder / "Plain.tex"), ChartWithoutRuby);

  // The cancelled dialog counts too, and the proposed name stays Zaseki.tex whichever ruby mode is
  // chosen.
  ASSERT_EQ(platform.saveDialogs.size(), 3u);
  for (const FileDialogSpec& dialog : platform.saveDialogs) {
    EXPECT_EQ(dialog.filter, Utf8(u8"LaTeX ファイル|*.tex"));
    EXPECT_EQ(dialog.defaultExtension, "tex");
    EXPECT_EQ(dialog.proposedName, "Zaseki.tex");
    EXPECT_TRUE(dialog.confirmOverwrite);
  }
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(platform.questions.empty());
  // The folder of the chosen path is remembered in the state.
  EXPECT_EQ(state.workingFolder, folder.Path());
}

TEST(SeatingChart, ReadingsOnlyWhileTheyAreKnown) {
  // A roster or list without readings closes the choice: the chart is the
  // one without ruby, whichever was chosen before.
  TempFolder folder;
  AppState state = TwoByTwo();
  // Overrides rubyMode without changing it: the file is the plain chart while the stored choice
  // still reads WithRuby afterwards.
  state.canChooseRuby = false;
  ScriptedPlatform platform;
  platform.saveAnswers = {folder / "Zaseki.tex"};
  auto written = OutputSeatingChart(state, platform);
  EXPECT_EQ(state.rubyMode, RubyMode::WithRuby);
  EXPECT_EQ(test::ReadFile(folder / "Zaseki.tex"), ChartWithoutRuby);
  ASSERT_TRUE(written);
  EXPECT_EQ(written->kind, DocumentKind::SeatingChart);
}

TEST(SeatingChart, AChartWithNobodySeatedIsAskedForFirst) {
  TempFolder folder;
  test::WriteFile(folder / "Zaseki.tex", "the chart of last term");
  AppState state = TwoByTwo();
  for (int c = 0; c < 2; ++c) {
    for (int r = 0; r < 2; ++r) state.SetOccupant(c, r, NoStudent);
  }
  // With studentCount 3 the valid indices are 0 to 2, so index 3 must not count as a seated
  // student and the question still has to appear.
  state.SetOccupant(1, 1, 3);  // a record beyond the students: nobody
  const std::string question = Utf8(u8"どの机にも生徒がいません（「座席表作成」がまだです）。"
                                    u8"このまま出力すると、氏名のない座席表になります。\n\n"
                                    u8"氏名のない座席表を出力しますか？");
  ScriptedPlatform platform;
  platform.yesNoAnswers = {false, true};
  // One path is enough for two calls, since the first ends at the question and never reaches the
  // dialog.
  platform.saveAnswers = {folder / "Zaseki.tex"};
  EXPECT_FALSE(OutputSeatingChart(state, platform));  // "いいえ": no dialog, the old chart stays
  EXPECT_EQ(platform.questions, std::vector<std::string>{question});
  EXPECT_TRUE(platform.saveDialogs.empty());
  EXPECT_EQ(test::ReadFile(folder / "Zaseki.tex"), "the chart of last term");

  EXPECT_TRUE(OutputSeatingChart(state, platform));  // "はい": the empty chart, as asked
  EXPECT_EQ(platform.questions.size(), 2u);
  const std::string chart = test::ReadFile(folder / "Zaseki.tex");
  EXPECT_NE(chart.find("\\documentclass"), std::string::npos);
  EXPECT_EQ(chart.find(Cp932Literal(u8"山田")), std::string::npos);
}

TEST(SeatingChart, NamesStillInHandAreNamedBeforeWriting) {
  TempFolder folder;
  AppState state = TwoByTwo();
  // TwoByTwo leaves the name cells of the grid blank, so the names are put there for CutName to
  // pick up. 佐藤 keeps a desk, which keeps the question about a chart with nobody seated out of
  // this test.
  state.seatGrid.Set(0, 0, Cp932Literal(u8"山田　太郎"));
  state.seatGrid.Set(1, 1, Cp932Literal(u8"鈴木　一郎"));
  state.seatCurrentRow = 1;
  state.seatCurrentColumn = 0, CutName(state);  // the reserved "500": nobody's name
  state.seatCurrentColumn = 1, CutName(state);  // 鈴木
  state.seatCurrentRow = 0;
  state.seatCurrentColumn = 0, CutName(state);  // 山田
  // Lists the students in the order they were cut, 鈴木 before 山田, with their student numbers and
  // not their seat numbers. The "500" was cut first but has no line here.
  const std::string question = Utf8(u8"次の生徒の名前は移動の途中で、座席表に載りません。\n"
                                    u8"　2番　鈴木　一郎\n"
                                    u8"　1番　山田　太郎\n"
                                    u8"このまま座席表を出力しますか？");
  ScriptedPlatform platform;
  platform.yesNoAnswers = {false, true};
  platform.saveAnswers = {folder / "Zaseki.tex"};
  OutputSeatingChart(state, platform);  // "いいえ": no dialog, no file
  EXPECT_EQ(platform.questions, std::vector<std::string>{question});
  EXPECT_TRUE(platform.saveDialogs.empty());
  EXPECT_FALSE(test::FileExists(folder / "Zaseki.tex"));

  OutputSeatingChart(state, platform);  // "はい": the chart without them
  EXPECT_EQ(platform.questions.size(), 2u);
  const std::string chart = test::ReadFile(folder / "Zaseki.tex");
  EXPECT_NE(chart.find(Cp932Literal(u8"佐藤")), std::string::npos);
  EXPECT_EQ(chart.find(Cp932Literal(u8"山田")), std::string::npos);
  EXPECT_EQ(chart.find(Cp932Literal(u8"鈴木")), std::string::npos);

  // Only the reserved number in hand: nobody is missing, nothing to ask.
  AppState reserved = TwoByTwo();
  reserved.seatCurrentColumn = 0;
  reserved.seatCurrentRow = 1;
  CutName(reserved);
  // Makes sure the cut really put something in the queue; with an empty queue the missing question
  // would prove nothing.
  ASSERT_EQ(reserved.moveQueue.size(), 1u);
  platform.saveAnswers = {folder / "Reserved.tex"};
  OutputSeatingChart(reserved, platform);
  // The platform is shared with the calls above, so 2 is their total and means that this call
  // asked nothing.
  EXPECT_EQ(platform.questions.size(), 2u);
  EXPECT_TRUE(test::FileExists(folder / "Reserved.tex"));
}

TEST(SeatingChart, AChartThatCannotBeWrittenIsTold) {
  TempFolder folder;
  AppState state = TwoByTwo();
  ScriptedPlatform platform;
  // The folder "gone" is never created, so the write fails after the path was chosen. The failure
  // shows as exactly one message naming the full path, and no file appears.
  const std::string path = folder / "gone/Zaseki.tex";
  platform.saveAnswers = {path};
  OutputSeatingChart(state, platform);
  EXPECT_EQ(platform.messages, std::vector<std::string>{messages::FilesNotWritten({path})});
  EXPECT_FALSE(test::FileExists(path));
}

}  // namespace
}  // namespace kumoza
