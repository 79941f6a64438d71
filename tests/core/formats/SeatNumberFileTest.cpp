/*
 * Checks the seat-number format in both directions: an AppState written out as records, and a
 * file's records applied to an AppState that already holds something. "D" carries the title, "C"
 * and "R" the size, and successive "$" lines fill the grid from row 0 down. Reading changes the
 * state as it goes, so a line too long to read leaves the earlier records applied. The last tests
 * drive the same reading through LoadSeatNumbers, with ScriptedPlatform supplying queued dialog
 * answers and recording the dialogs, retry questions and messages that result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/SeatNumbering.h"
#include "core/formats/SeatNumberFile.h"
#include "core/text/Sjis.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"
#include "support/States.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::Fixture;
using test::ReadFile;
using test::SameDocument;
using test::TempFolder;
using test::WriteFile;

using test::StateWithGrid;

// The header lines every seat-number file starts with.
std::string Header() {
  return test::SjisDocument(u8"%, ミズハネ 『クモザ』Ver.2.02\n%, 座席番号データ～『クモザ』の読み込み用\n");
}

// Compares both the text in memory and the bytes on disk with the fixture, so a change to line
// ends made only while writing the file would show up too.
TEST(SeatNumberFile, WritesTheExampleGridByteForByte) {
  AppState state = StateWithGrid({{"3", "500"}, {"1", "2"}});
  EXPECT_TRUE(SameDocument(Fixture("seat-numbers-example.zbn"), SeatNumberFileText(state)));

  TempFolder folder;
  ASSERT_TRUE(WriteSeatNumberFile(state, folder / "a.zbn"));
  EXPECT_TRUE(SameDocument(Fixture("seat-numbers-example.zbn"), ReadFile(folder / "a.zbn")));
}

// Desk texts are parsed as numbers and written afresh, so different spellings of a value become
// the same field: "007", " 7" and "+7" all give 7, "$1F" and "0x1F" are hexadecimal (1 * 16 + 15 =
// 31), and "-0" loses its sign. The one grid row of eight desks gives C,8 and R,1.
TEST(SeatNumberFile, WritesEveryDeskAsItsPlainDecimalValue) {
  AppState state = StateWithGrid({{"007", " 7", "+7", "$1F", "0x1F", "-2", "500", "-0"}});
  state.title.clear();  // an empty title is written as "D," alone
  EXPECT_TRUE(SameDocument(Header() + "D,\r\nC,8\r\nR,1\r\n$,7,7,7,31,31,-2,500,0,\r\n", SeatNumberFileText(state)));
}

TEST(SeatNumberFile, ReadsTheExampleIntoTheDefaultGrid) {
  TempFolder folder;
  WriteFile(folder / "ex.zbn", Fixture("seat-numbers-example.zbn"));
  AppState state;
  // A title other than the file's, so the check below proves that the "D" record replaced it.
  state.title = "old";
  ReadReport report = ReadSeatNumberFile(state, folder / "ex.zbn", "ex.zbn");

  EXPECT_EQ(report.tooLongLine, 0);
  EXPECT_EQ(state.title, Cp932Literal(u8"１年１組　座席表（５月１日～）"));
  EXPECT_EQ(state.columns, 2);
  EXPECT_EQ(state.rows, 2);
  EXPECT_EQ(state.totalDesks, 4);
  EXPECT_EQ(state.seatGrid.columns, 2);
  EXPECT_EQ(state.seatGrid.rows, 2);
  // At takes the column first, then the row: the file's first row "3", "500" lands in (0, 0) and
  // (1, 0).
  EXPECT_EQ(state.seatGrid.At(0, 0), "3");
  EXPECT_EQ(state.seatGrid.At(1, 0), "500");
  EXPECT_EQ(state.seatGrid.At(0, 1), "1");
  EXPECT_EQ(state.seatGrid.At(1, 1), "2");
}

// The title is the rest of the line after "D,", not a field of a split record. Splitting would cut
// "A,B" in two and drop trailing commas, so the title "," (line "D,,") could not be told from an
// empty one.
TEST(SeatNumberFile, TitlesComeBackWholeAndAnEmptyOneLeavesTheTitle) {
  struct Case {
    std::string title;
    std::string readBack;
  };
  const std::string kept = Cp932Literal(u8"前の題名");
  const Case cases[] = {
      {"A,B", "A,B"},
      {Cp932Literal(u8"１年,２組,"), Cp932Literal(u8"１年,２組,")},  // trailing commas are part of the title
      {",", ","},
      {" %&#_\\{}", " %&#_\\{}"},
      {"", kept},  // "D," alone changes nothing
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    AppState written = StateWithGrid({{"1"}});
    written.title = c.title;
    ASSERT_TRUE(WriteSeatNumberFile(written, folder / "t.zbn"));
    // Starts afresh with the kept title for each case; reusing the state would leave the previous
    // case's title there when the empty one is read.
    AppState read;
    read.title = kept;
    ReadSeatNumberFile(read, folder / "t.zbn", "t.zbn");
    EXPECT_EQ(read.title, c.readBack);
  }
}

TEST(SeatNumberFile, SizesAreClampedAndTheGridFollowsAtOnce) {
  struct Case {
    const char* columns;
    const char* rows;
    int wantColumns;
    int wantRows;
  };
  // Both sizes end up within 1 to 12. Text without a leading number counts as too small ("abc"
  // gives 1), " 6x" gives 6 from its leading digits, and 99999999999, too big for a 32-bit int,
  // must still clamp to 12 rather than wrap round.
  const Case cases[] = {
      {"3", "4", 3, 4},    {"12", "1", 12, 1},       {"abc", "0", 1, 1}, {"13", "-5", 12, 1},
      {" 6x", "+2", 6, 2}, {"99999999999", "100", 12, 12},
  };
  TempFolder folder;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.columns) + " x " + c.rows);
    // No "$" line follows, so the grid's own size and totalDesks have to follow from "C" and "R"
    // alone.
    WriteFile(folder / "s.zbn", Header() + "C," + c.columns + "\r\nR," + c.rows + "\r\n");
    AppState state;
    ReadSeatNumberFile(state, folder / "s.zbn", "s.zbn");
    EXPECT_EQ(state.columns, c.wantColumns);
    EXPECT_EQ(state.rows, c.wantRows);
    EXPECT_EQ(state.seatGrid.columns, c.wantColumns);
    EXPECT_EQ(state.seatGrid.rows, c.wantRows);
    EXPECT_EQ(state.totalDesks, c.wantColumns * c.wantRows);
  }
}

TEST(SeatNumberFile, AHandMadeFileFillsOnlyTheCellsItHolds) {
  AppState state = StateWithGrid({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}});
  // Lies outside the 3 x 3 size but is still stored, which lets the last check see whether reading
  // clears such desks.
  state.seatGrid.Set(5, 5, "hidden");
  TempFolder folder;
  WriteFile(folder / "h.zbn",
            "C,3\r\n"
            "R,3\r\n"
            "$,1,\r\n"           // short row: columns 1 and 2 keep their texts
            "$,4,,6\n"           // an empty field empties its own cell only; LF line end
            "  $,7,8,9,10,11\r\n"  // leading blanks; values beyond the size stay hidden
            "$,12,13,14,\r\n"    // a row beyond the size stays hidden too
            "X,ignored\r\n"
            "%,$,comment");
  ReadSeatNumberFile(state, folder / "h.zbn", "h.zbn");

  const std::vector<std::vector<std::string>> want = {{"1", "b", "c"}, {"4", "", "6"}, {"7", "8", "9"}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
      // The expected table is indexed row first, the grid column first.
      EXPECT_EQ(state.seatGrid.At(c, r), want[r][c]);
    }
  }
  EXPECT_EQ(state.seatGrid.columns, 3);
  EXPECT_EQ(state.seatGrid.rows, 3);
  // Hidden values are stored, not dropped: the third "$" line has five values for three columns,
  // so 10 and 11 go to columns 3 and 4 of row 2.
  EXPECT_EQ(state.seatGrid.At(3, 2), "10");
  EXPECT_EQ(state.seatGrid.At(4, 2), "11");
  EXPECT_EQ(state.seatGrid.At(0, 3), "12");
  EXPECT_EQ(state.seatGrid.At(5, 5), "");  // an older desk outside the file's size is forgotten
}

TEST(SeatNumberFile, FewerRowsThanTheSizeLeaveTheRestAndTouchNothingElse) {
  AppState state = StateWithGrid({{"a", "b"}, {"c", "d"}, {"e", "f"}});
  // Students sit at one desk the file fills, (0, 0), and at one in row 1, which its single "$"
  // line does not reach.
  state.SetOccupant(0, 0, 4);
  state.SetOccupant(0, 1, 5);
  state.canAssemble = true;
  state.canOutput = true;
  state.moveQueue.push_back({"x", 1});
  state.entryList.Set(1, 1, "9");
  TempFolder folder;
  WriteFile(folder / "few.zbn", Header() + "D,T\r\nC,2\r\nR,3\r\n$,1,2,\r\n");
  ReadSeatNumberFile(state, folder / "few.zbn", "few.zbn");

  EXPECT_EQ(state.seatGrid.At(0, 0), "1");
  EXPECT_EQ(state.seatGrid.At(1, 0), "2");
  EXPECT_EQ(state.seatGrid.At(0, 1), "c");
  EXPECT_EQ(state.seatGrid.At(1, 2), "f");
  EXPECT_EQ(state.OccupantAt(0, 0), NoStudent);  // a desk that took a number seats nobody
  EXPECT_EQ(state.OccupantAt(0, 1), 5);          // one the file left alone keeps its student
  EXPECT_TRUE(state.canAssemble);
  EXPECT_TRUE(state.canOutput);
  EXPECT_EQ(state.moveQueue.size(), 1u);
  EXPECT_EQ(state.entryList.At(1, 1), "9");
}

// A file of a smaller class read over an assembled grid: the desks outside
// its size lose their names and students, so that growing the grid again
// brings back nobody of the old seating. A file that gives neither a size
// nor a row leaves them.
TEST(SeatNumberFile, ASmallerNumberingForgetsTheOldDesksOutsideIt) {
  struct Case {
    const char* what;
    std::string records;
    bool forgotten;
  };
  const Case cases[] = {
      {"size and rows", "C,2\r\nR,1\r\n$,1,2,\r\n", true},
      {"a size alone", "R,1\r\n", true},
      {"a title alone", "D,T\r\n", false},
  };
  TempFolder folder;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppState state = StateWithGrid({{"A", "B"}, {"C", "D"}});
    for (int column = 0; column < 2; ++column) {
      // Gives the four desks students 0 to 3; row 1 holds 2 at column 0 and 3 at column 1, the
      // values expected when nothing is forgotten.
      for (int row = 0; row < 2; ++row) state.SetOccupant(column, row, column + 2 * row);
    }
    WriteFile(folder / "small.zbn", Header() + c.records);
    ReadSeatNumberFile(state, folder / "small.zbn", "small.zbn");

    // Makes row 1 part of the grid again after a file with R,1 had cut it off; anything merely
    // hidden would reappear here.
    state.seatGrid.Resize(2, 2);
    EXPECT_EQ(state.seatGrid.At(0, 1), c.forgotten ? "" : "C");
    EXPECT_EQ(state.seatGrid.At(1, 1), c.forgotten ? "" : "D");
    EXPECT_EQ(state.OccupantAt(0, 1), c.forgotten ? NoStudent : 2);
    EXPECT_EQ(state.OccupantAt(1, 1), c.forgotten ? NoStudent : 3);
  }
}

TEST(SeatNumberFile, ATooLongTitleLineEndsTheReadingThere) {
  TempFolder folder;
  // "D," and 997 bytes make a line of 999 bytes: still read whole.
  std::string fits(997, 'A');
  WriteFile(folder / "fits.zbn", Header() + "D," + fits + "\r\nC,3\r\n");
  AppState state;
  ReadReport report = ReadSeatNumberFile(state, folder / "fits.zbn", "fits.zbn");
  EXPECT_EQ(report.tooLongLine, 0);
  EXPECT_EQ(state.title, fits);
  EXPECT_EQ(state.columns, 3);

  // One byte more: the line and everything after it are not applied; what
  // came before stays.
  WriteFile(folder / "long.zbn", Header() + "C,3\r\nD," + std::string(998, 'A') + "\r\nR,4\r\n$,1,2,3,\r\n");
  AppState other;
  const std::string title = other.title;
  report = ReadSeatNumberFile(other, folder / "long.zbn", "long.zbn");
  // Two header lines, then "C,3", then the title: the line of 1000 bytes is the fourth.
  EXPECT_EQ(report.tooLongLine, 4);
  EXPECT_EQ(other.columns, 3);
  EXPECT_EQ(other.seatGrid.columns, 3);
  EXPECT_EQ(other.title, title);
  // 7 is the row count of a new AppState; "R,4" comes after the long line and so has no effect.
  EXPECT_EQ(other.rows, 7);
  EXPECT_EQ(other.seatGrid.At(0, 0), "");
}

TEST(LoadSeatNumbers, ReadsTheChosenFileWithItsDialog) {
  TempFolder folder;
  WriteFile(folder / "ex.zbn", Fixture("seat-numbers-example.zbn"));
  AppState state;
  ScriptedPlatform platform;
  platform.openAnswers.push_back(folder / "ex");  // the default extension is added
  LoadSeatNumbers(state, platform);

  ASSERT_EQ(platform.openDialogs.size(), 1u);
  EXPECT_EQ(platform.openDialogs[0].filter, Utf8(u8"座席番号ファイル(*.zbn)|*.zbn"));
  EXPECT_EQ(platform.openDialogs[0].defaultExtension, "zbn");
  EXPECT_EQ(platform.openDialogs[0].proposedName, "");
  // The folder of the chosen file becomes the working folder.
  EXPECT_EQ(state.workingFolder, folder.Path());
  EXPECT_EQ(state.totalDesks, 4);
  EXPECT_EQ(state.seatGrid.At(1, 0), "500");
  EXPECT_TRUE(platform.messages.empty());
}

TEST(LoadSeatNumbers, AMissingFileOffersRetryWithItsNameAndChangesNothing) {
  TempFolder folder;
  WriteFile(folder / "ex.zbn", Fixture("seat-numbers-example.zbn"));
  AppState state;
  state.seatGrid.Set(0, 0, "keep");
  ScriptedPlatform platform;
  // Both loads below share this queue: the first takes two answers because its retry is accepted,
  // the second takes the third and stops when its retry is declined.
  platform.openAnswers = {folder / "nothere.zbn", folder / "ex.zbn", folder / "gone.zbn"};
  platform.retryAnswers = {true, false};

  LoadSeatNumbers(state, platform);  // fails once, then reads ex.zbn
  ASSERT_EQ(platform.retryTexts.size(), 1u);
  EXPECT_EQ(platform.retryTexts[0], messages::FileDoesNotOpen("nothere.zbn"));
  ASSERT_EQ(platform.openDialogs.size(), 2u);
  // The dialog shown after a failure proposes the name that did not open.
  EXPECT_EQ(platform.openDialogs[1].proposedName, "nothere.zbn");
  EXPECT_EQ(state.seatGrid.At(0, 0), "3");

  AppState untouched;
  untouched.seatGrid.Set(0, 0, "keep");
  LoadSeatNumbers(untouched, platform);  // fails, Cancel
  // Counts both loads, as the platform keeps its records between them.
  EXPECT_EQ(platform.retryTexts.size(), 2u);
  EXPECT_EQ(untouched.seatGrid.At(0, 0), "keep");
  EXPECT_EQ(untouched.columns, 5);
  EXPECT_EQ(untouched.title, AppState().title);
}

TEST(LoadSeatNumbers, CancelDoesNothingAndATooLongLineIsTold) {
  AppState state;
  ScriptedPlatform platform;
  // An empty answer stands for a cancelled dialog.
  platform.openAnswers.push_back(std::nullopt);
  LoadSeatNumbers(state, platform);
  EXPECT_EQ(state.columns, 5);
  EXPECT_TRUE(platform.messages.empty());

  TempFolder folder;
  WriteFile(folder / "long.zbn", "C,2\r\nD," + std::string(998, 'A') + "\r\n");
  platform.openAnswers.push_back(folder / "long.zbn");
  LoadSeatNumbers(state, platform);
  // The size read before the long line stays applied even though the user is told of the problem.
  EXPECT_EQ(state.columns, 2);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_EQ(platform.messages[0], messages::LineTooLong("long.zbn", 2));
}

}  // namespace
}  // namespace kumoza
