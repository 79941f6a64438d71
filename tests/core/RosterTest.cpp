/*
 * Checks how a class roster gets from a CSV file into the application state and then into the
 * entry list. The first tests read files directly into records; the OpenRoster tests drive the
 * whole dialog loop through a fake platform, whose queued answers stand in for the user and whose
 * recorded dialogs, questions and messages are then compared. Loading only fills the roster and
 * switches commands on or off, while ShowRoster is the separate second step that copies students
 * into the list. The student count excludes the empty record that a load leaves at the end of the
 * roster.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/AppState.h"
#include "core/Roster.h"
#include "core/Sjis.h"
#include "support/FakePlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

// Builds an expected record from UTF-8 literals. The fields are converted because roster text is
// held as code page 932 bytes, and the seventh field stays empty because the file supplies only
// six.
Seito Student(std::u8string_view number, std::u8string_view fullName, std::u8string_view surname,
              std::u8string_view givenName, std::u8string_view kanaSurname, std::u8string_view kanaGivenName) {
  return Seito{sjis(number), sjis(fullName), sjis(surname), sjis(givenName), sjis(kanaSurname), sjis(kanaGivenName), ""};
}

TEST(Roster, ReadsEveryStudentLineIntoItsOwnFreshRecord) {
  std::vector<Seito> roster;
  ReadReport report;
  int count = ReadRosterFile(std::string(KUMOZA_FIXTURES) + "/roster-small.csv", "roster-small.csv", roster, &report);
  // The count is one less than the vector's size, since the empty last record is no student.
  EXPECT_EQ(count, 5);
  EXPECT_EQ(report.tooLongLine, 0);
  ASSERT_EQ(roster.size(), 6u);
  EXPECT_EQ(roster[0], Student(u8"1", u8"山田　太郎", u8"山田", u8"太郎", u8"やまだ", u8"たろう"));
  // An empty given name keeps its place: the readings stay where they belong.
  EXPECT_EQ(roster[1], Student(u8"2", u8"佐藤　花子", u8"佐藤", u8"", u8"さとう", u8"はなこ"));
  // A short line leaves the fields it does not reach empty.
  EXPECT_EQ(roster[2], Student(u8"7", u8"鈴木", u8"", u8"", u8"", u8""));
  // Fields after the sixth are ignored; lines led by a tab or an ideographic space are not records.
  EXPECT_EQ(roster[3], Student(u8"10", u8"高橋　一郎", u8"高橋", u8"一郎", u8"たかはし", u8"いちろう"));
  EXPECT_EQ(roster[4], Student(u8"11", u8"末尾　改行なし", u8"末尾", u8"改行なし", u8"まつび", u8"かいぎょうなし"));
  EXPECT_EQ(roster[5], Seito{});  // the empty last record
}

// Fields are split at commas without trimming, so the blank after the first comma stays part of
// the number.
TEST(Roster, SpacesInsideAFieldStay) {
  test::TempFolder folder;
  test::WriteFile(folder / "r.csv", "$, 1,A B\r\n");
  std::vector<Seito> roster;
  ReadRosterFile(folder / "r.csv", "r.csv", roster);
  EXPECT_EQ(roster.at(0).number, " 1");
  EXPECT_EQ(roster.at(0).fullName, "A B");
}

class OpenRosterTest : public ::testing::Test {
 protected:
  AppState state;
  test::FakePlatform platform;
};

TEST_F(OpenRosterTest, LoadsTheChosenFileAndEnablesItsCommands) {
  platform.openAnswers.push_back(std::string(KUMOZA_FIXTURES) + "/roster-small.csv");
  OpenRoster(state, platform);

  ASSERT_EQ(platform.openDialogs.size(), 1u);
  EXPECT_EQ(platform.openDialogs[0].filter, Utf8(u8"CSV(カンマ形式)ファイル|*.csv|すべてのファイル|*.*"));
  EXPECT_EQ(platform.openDialogs[0].defaultExtension, "csv");
  EXPECT_EQ(platform.openDialogs[0].proposedName, "");
  EXPECT_EQ(state.studentCount, 5);
  EXPECT_EQ(state.roster.size(), 6u);
  // The folder is kept without the file name and without a trailing slash.
  EXPECT_EQ(state.workingFolder, KUMOZA_FIXTURES);
  EXPECT_TRUE(state.canShowRoster);
  EXPECT_TRUE(state.canOutput);
  EXPECT_TRUE(state.canChooseRuby);
  // Checking stays off after loading; ShowRoster is what enables it.
  EXPECT_FALSE(state.canCheck);
  EXPECT_TRUE(platform.messages.empty());
  // The list shows nothing new until the roster is shown.
  EXPECT_EQ(state.entryList.rows, 2);
  EXPECT_EQ(state.entryList.At(2, 1), "");
}

TEST_F(OpenRosterTest, TheFirstStudentAloneDecidesTheRubyChoice) {
  platform.openAnswers.push_back(std::string(KUMOZA_FIXTURES) + "/roster-no-kana-first.csv");
  // Set beforehand because it starts out false; otherwise the check below would pass even if
  // loading never touched it.
  state.canChooseRuby = true;
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 2);
  EXPECT_FALSE(state.canChooseRuby);
  EXPECT_EQ(state.rubyMode, RubyMode::WithRuby);  // the choice itself is kept

  platform.openAnswers.push_back(std::string(KUMOZA_FIXTURES) + "/roster-comments-only.csv");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 0);
  // A file without students still loads successfully and leaves just the empty last record.
  EXPECT_EQ(state.roster.size(), 1u);
  EXPECT_FALSE(state.canChooseRuby);
  EXPECT_TRUE(state.canShowRoster);
}

TEST_F(OpenRosterTest, AMissingFileOffersRetryWithItsNameAndCancelEnds) {
  test::TempFolder folder;
  // An earlier roster is in place so that the zero count below shows the failed open discarding
  // it.
  state.roster.push_back(Seito{"1"});
  state.studentCount = 1;
  platform.openAnswers.push_back(folder / "nothere");  // typed without extension
  platform.retryAnswers.push_back(true);
  platform.openAnswers.push_back(folder / "nothere.csv");
  // Declining the retry ends the loop, so exactly two dialogs are recorded.
  platform.retryAnswers.push_back(false);
  OpenRoster(state, platform);

  ASSERT_EQ(platform.retryTexts.size(), 2u);
  EXPECT_EQ(platform.retryTexts[0], Utf8(u8"ファイル nothere.csv は開けません"));
  ASSERT_EQ(platform.openDialogs.size(), 2u);
  // The name that failed, with its extension added, is offered again in the next dialog.
  EXPECT_EQ(platform.openDialogs[1].proposedName, "nothere.csv");
  EXPECT_EQ(state.studentCount, 0);
  EXPECT_FALSE(state.canShowRoster);
  EXPECT_FALSE(state.canOutput);
}

TEST_F(OpenRosterTest, RetryThenASuccessfulChoiceLoads) {
  test::TempFolder folder;
  test::WriteFile(folder / "class.csv", "$,1,A,A,a,b,c\r\n");
  platform.openAnswers.push_back(folder / "klass.csv");
  platform.retryAnswers.push_back(true);
  // Typed without extension: the load succeeds only because ".csv" is added before opening.
  platform.openAnswers.push_back(folder / "class");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 1);
  EXPECT_TRUE(state.canShowRoster);
}

// Cancelling the dialog keeps the old count, unlike a failed open, which resets it to 0.
TEST_F(OpenRosterTest, CancelChangesNothing) {
  state.studentCount = 3;
  platform.openAnswers.push_back(std::nullopt);
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 3);
  EXPECT_FALSE(state.canShowRoster);
}

TEST_F(OpenRosterTest, AReadOnlyRosterCanBeLoaded) {
  test::TempFolder folder;
  test::WriteFile(folder / "ro.csv", "$,1,A,A,a,b,c\r\n");
  ::chmod((folder / "ro.csv").c_str(), 0444);
  platform.openAnswers.push_back(folder / "ro.csv");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 1);
  // Opening with write access would fail on mode 0444 for an ordinary user and show up here as a
  // retry question.
  EXPECT_TRUE(platform.retryTexts.empty());
}

TEST_F(OpenRosterTest, ATooLongLineIsToldAndTheStudentsBeforeItStay) {
  test::TempFolder folder;
  // The third line is 1004 characters long. Reading stops there, so student 4 is not loaded
  // although that line is well formed.
  test::WriteFile(folder / "long.csv", "$,1,A\r\n$,2,B\r\n$,3," + std::string(1000, 'x') + "\r\n$,4,D\r\n");
  platform.openAnswers.push_back(folder / "long.csv");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 2);
  // Two students and the empty last record.
  EXPECT_EQ(state.roster.size(), 3u);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find("long.csv"), std::string::npos);
  EXPECT_NE(platform.messages[0].find(Utf8(u8" 3 行目")), std::string::npos);
  EXPECT_TRUE(state.canShowRoster);
}

TEST(ShowRoster, FillsNumbersAndNamesAndKeepsSeatsAndHiddenRows) {
  AppState state;
  state.roster = {Seito{"1", "F1", "S1"}, Seito{"2", "F2", "S2"}, Seito{}};
  state.studentCount = 2;
  state.entryList.Set(1, 1, "12");  // a seat typed before showing
  // Makes row 4 exist so it can hold text; showing two students then shrinks the list to three
  // rows and hides it.
  state.entryList.Resize(3, 5);
  state.entryList.Set(2, 4, "old");

  ShowRoster(state);
  // Row 0 is the heading, so student i stands in row i + 1 and two students need three rows. Cells
  // are addressed column first: number, seat, name.
  EXPECT_EQ(state.entryList.rows, 3);
  EXPECT_EQ(state.entryList.At(0, 1), "1");
  EXPECT_EQ(state.entryList.At(2, 2), "F2");
  EXPECT_EQ(state.entryList.At(1, 1), "12");
  EXPECT_EQ(state.entryList.At(0, 0), sjis(u8"番"));
  EXPECT_TRUE(state.canCheck);
  EXPECT_TRUE(state.canPaste);

  state.namingMode = NamingMode::SurnameOnly;
  ShowRoster(state);
  EXPECT_EQ(state.entryList.At(2, 1), "S1");
  // A row hidden by a smaller roster keeps its text for a larger one.
  state.studentCount = 4;
  // Four students need five rows. Row 4 takes roster index 3, which lies past the three records,
  // so "old" is overwritten with empty text.
  ShowRoster(state);
  EXPECT_EQ(state.entryList.rows, 5);
  EXPECT_EQ(state.entryList.At(2, 4), "");  // filled from the (empty) fourth student
}

TEST(ShowRoster, AListLongerThanTheRosterReadsEmptyStudents) {
  AppState state;
  state.roster = {Seito{"1", "F1"}};
  state.studentCount = 3;  // more than the roster holds
  ShowRoster(state);
  EXPECT_EQ(state.entryList.rows, 4);
  // Row 3 belongs to index 2, beyond the single record; it must read as an empty student rather
  // than run past the vector.
  EXPECT_EQ(state.entryList.At(0, 3), "");
}

TEST(AppStateStart, HoldsTheStartValues) {
  AppState state;
  EXPECT_EQ(state.title, sjis(u8"１年１組　座席表（５月１日～）"));
  EXPECT_EQ(state.seatGrid.columns, 5);
  EXPECT_EQ(state.seatGrid.rows, 7);
  EXPECT_EQ(state.totalDesks, 35);
  EXPECT_EQ(state.entryList.columns, 3);
  EXPECT_EQ(state.entryList.rows, 2);
  EXPECT_EQ(state.entryList.At(2, 0), sjis(u8"　名　　前　"));
  EXPECT_EQ(state.OccupantAt(0, 0), NoStudent);
  EXPECT_EQ(state.OccupantAt(99, 99), NoStudent);
  // Positions far outside the 5 × 7 grid answer NoStudent instead of failing.
  EXPECT_EQ(state.OccupantAt(100, 0), NoStudent);
  EXPECT_EQ(state.rubyMode, RubyMode::WithRuby);
  EXPECT_FALSE(state.canShowRoster || state.canAssemble || state.canOutput || state.canCheck ||
               state.canShowDuplicates || state.canSaveEntries || state.canPaste || state.canChooseRuby);
  // The report starts as one empty line, not as an empty vector.
  EXPECT_EQ(state.duplicateReport, std::vector<std::string>{""});
}

}  // namespace
}  // namespace kumoza
