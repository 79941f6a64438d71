/*
 * Checks the way of a class list from a CSV file into AppState and on into the entry list.
 * OpenRoster asks for a file through the platform, reads it into the roster and sets which
 * commands are enabled; ShowRoster then fills the entry list from that roster and carries typed
 * seat numbers along with their students. The dialogs are played by a scripted platform: a test
 * queues the answers first, runs the command, then looks at what was asked and told. The last test
 * pins down the values a new AppState starts with.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/text/Sjis.h"
#include "core/formats/RosterFile.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

// Takes the fields as UTF-8 and converts them to CP932, the encoding of the records read from a
// file. The seventh field of Student is left empty.
Student MakeStudent(std::u8string_view number, std::u8string_view fullName, std::u8string_view surname,
              std::u8string_view givenName, std::u8string_view kanaSurname, std::u8string_view kanaGivenName) {
  return Student{Cp932Literal(number), Cp932Literal(fullName), Cp932Literal(surname), Cp932Literal(givenName), Cp932Literal(kanaSurname), Cp932Literal(kanaGivenName), ""};
}

TEST(Roster, ReadsEveryStudentLineIntoItsOwnFreshRecord) {
  std::vector<Student> roster;
  ReadReport report;
  // The count leaves out the empty record that closes the roster, so five students give a vector
  // of six. Code that walks the roster must go by the count, not by the size.
  int count = ReadRosterFile(std::string(KUMOZA_FIXTURES) + "/roster-small.csv", "roster-small.csv", roster, &report);
  EXPECT_EQ(count, 5);
  EXPECT_EQ(report.tooLongLine, 0);
  ASSERT_EQ(roster.size(), 6u);
  EXPECT_EQ(roster[0], MakeStudent(u8"1", u8"山田　太郎", u8"山田", u8"太郎", u8"やまだ", u8"たろう"));
  // An empty given name keeps its place: the readings stay where they belong.
  EXPECT_EQ(roster[1], MakeStudent(u8"2", u8"佐藤　花子", u8"佐藤", u8"", u8"さとう", u8"はなこ"));
  // A short line leaves the fields it does not reach empty.
  EXPECT_EQ(roster[2], MakeStudent(u8"7", u8"鈴木", u8"", u8"", u8"", u8""));
  // Fields after the sixth are ignored; lines led by a tab or an ideographic space are not records.
  EXPECT_EQ(roster[3], MakeStudent(u8"10", u8"高橋　一郎", u8"高橋", u8"一郎", u8"たかはし", u8"いちろう"));
  EXPECT_EQ(roster[4], MakeStudent(u8"11", u8"末尾　改行なし", u8"末尾", u8"改行なし", u8"まつび", u8"かいぎょうなし"));
  EXPECT_EQ(roster[5], Student{});  // the empty last record
}

TEST(Roster, SpacesInsideAFieldStay) {
  test::TempFolder folder;
  // The dollar sign leads a student line. The blank before the 1 belongs to the field, so the
  // number is read as a blank and a 1, not trimmed.
  test::WriteFile(folder / "r.csv", "$, 1,A B\r\n");
  std::vector<Student> roster;
  ReadRosterFile(folder / "r.csv", "r.csv", roster);
  EXPECT_EQ(roster.at(0).number, " 1");
  EXPECT_EQ(roster.at(0).fullName, "A B");
}

// Each test gets a fresh state and a platform with no answers queued.
class OpenRosterTest : public ::testing::Test {
 protected:
  AppState state;
  test::ScriptedPlatform platform;
};

// Loading enables showing, output and the ruby choice, but checking stays disabled: it needs a
// filled entry list, which only ShowRoster provides.
TEST_F(OpenRosterTest, LoadsTheChosenFileAndEnablesItsCommands) {
  platform.openAnswers.push_back(std::string(KUMOZA_FIXTURES) + "/roster-small.csv");
  OpenRoster(state, platform);

  ASSERT_EQ(platform.openDialogs.size(), 1u);
  EXPECT_EQ(platform.openDialogs[0].filter, Utf8(u8"CSV(カンマ形式)ファイル|*.csv|すべてのファイル|*.*"));
  EXPECT_EQ(platform.openDialogs[0].defaultExtension, "csv");
  EXPECT_EQ(platform.openDialogs[0].proposedName, "");
  EXPECT_EQ(state.studentCount, 5);
  EXPECT_EQ(state.roster.size(), 6u);
  // The working folder becomes the folder of the chosen file, without the file name.
  EXPECT_EQ(state.workingFolder, KUMOZA_FIXTURES);
  EXPECT_TRUE(state.canShowRoster);
  EXPECT_TRUE(state.canOutput);
  EXPECT_TRUE(state.canChooseRuby);
  EXPECT_FALSE(state.canCheck);
  EXPECT_TRUE(platform.messages.empty());
  // The list shows nothing new until the roster is shown.
  EXPECT_EQ(state.entryList.rows, 2);
  EXPECT_EQ(state.entryList.At(2, 1), "");
}

TEST_F(OpenRosterTest, TheFirstStudentAloneDecidesTheRubyChoice) {
  platform.openAnswers.push_back(std::string(KUMOZA_FIXTURES) + "/roster-no-kana-first.csv");
  // Set beforehand, so that the false below can only come from loading a roster whose first
  // student has no reading.
  state.canChooseRuby = true;
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 2);
  EXPECT_FALSE(state.canChooseRuby);
  EXPECT_EQ(state.rubyMode, RubyMode::WithRuby);  // the choice itself is kept

  platform.openAnswers.push_back(std::string(KUMOZA_FIXTURES) + "/roster-comments-only.csv");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 0);
  // No students still leaves the closing empty record, and the roster can be shown all the same.
  EXPECT_EQ(state.roster.size(), 1u);
  EXPECT_FALSE(state.canChooseRuby);
  EXPECT_TRUE(state.canShowRoster);
}

TEST_F(OpenRosterTest, AMissingFileOffersRetryWithItsNameAndCancelEnds) {
  test::TempFolder folder;
  // A student is present before the attempt, so the zero count at the end shows that a failed
  // opening drops the earlier roster, unlike a cancelled file dialog, which leaves the count
  // alone.
  state.roster.push_back(Student{"1"});
  state.studentCount = 1;
  platform.openAnswers.push_back(folder / "nothere");  // typed without extension
  platform.retryAnswers.push_back(true);
  platform.openAnswers.push_back(folder / "nothere.csv");
  platform.retryAnswers.push_back(false);
  OpenRoster(state, platform);

  // Two failures bring two questions but no third dialog, because the second question is answered
  // with cancel. The message gives the bare file name with the csv extension added to what was
  // typed, and the next dialog proposes that same name.
  ASSERT_EQ(platform.retryTexts.size(), 2u);
  EXPECT_EQ(platform.retryTexts[0], Utf8(u8"ファイル nothere.csv は開けません"));
  ASSERT_EQ(platform.openDialogs.size(), 2u);
  EXPECT_EQ(platform.openDialogs[1].proposedName, "nothere.csv");
  EXPECT_EQ(state.studentCount, 0);
  EXPECT_FALSE(state.canShowRoster);
  EXPECT_FALSE(state.canOutput);
}

TEST_F(OpenRosterTest, RetryThenASuccessfulChoiceLoads) {
  test::TempFolder folder;
  // The first choice misspells the name and fails; the second leaves out the extension and must
  // still find this file.
  test::WriteFile(folder / "class.csv", "$,1,A,A,a,b,c\r\n");
  platform.openAnswers.push_back(folder / "klass.csv");
  platform.retryAnswers.push_back(true);
  platform.openAnswers.push_back(folder / "class");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 1);
  EXPECT_TRUE(state.canShowRoster);
}

TEST_F(OpenRosterTest, CancelChangesNothing) {
  // The count of 3 has no records behind it. It is only a mark that would change if a cancelled
  // dialog touched the state.
  state.studentCount = 3;
  platform.openAnswers.push_back(std::nullopt);
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 3);
  EXPECT_FALSE(state.canShowRoster);
}

// Reading must not ask for write access: the file has mode 0444, and a refused opening would show
// up as a retry question.
TEST_F(OpenRosterTest, AReadOnlyRosterCanBeLoaded) {
  test::TempFolder folder;
  test::WriteFile(folder / "ro.csv", "$,1,A,A,a,b,c\r\n");
  ::chmod((folder / "ro.csv").c_str(), 0444);
  platform.openAnswers.push_back(folder / "ro.csv");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 1);
  EXPECT_TRUE(platform.retryTexts.empty());
}

TEST_F(OpenRosterTest, ATooLongLineIsToldAndTheStudentsBeforeItStay) {
  test::TempFolder folder;
  // The third line has 1004 characters before its line end. Reading stops there, so student 4 is
  // not loaded although its line is sound, and the roster holds two students and the closing empty
  // record.
  test::WriteFile(folder / "long.csv", "$,1,A\r\n$,2,B\r\n$,3," + std::string(1000, 'x') + "\r\n$,4,D\r\n");
  platform.openAnswers.push_back(folder / "long.csv");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 2);
  EXPECT_EQ(state.roster.size(), 3u);
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find("long.csv"), std::string::npos);
  EXPECT_NE(platform.messages[0].find(Utf8(u8" 3 行目")), std::string::npos);
  EXPECT_TRUE(state.canShowRoster);
}

TEST(ShowRoster, FillsNumbersAndNamesAndKeepsSeatsAndHiddenRows) {
  AppState state;
  // The three texts are number, full name and surname. The entry list shows the full name by
  // default and the surname under SurnameOnly, always in column 2.
  state.roster = {Student{"1", "F1", "S1"}, Student{"2", "F2", "S2"}, Student{}};
  state.studentCount = 2;
  ShowRoster(state);
  state.entryList.Set(1, 1, "12");  // a seat typed for student 1
  // Adds rows 3 and 4 beyond the two students. The next ShowRoster cuts the list back to 3 rows,
  // the heading and one row per student.
  state.entryList.Resize(3, 5);
  state.entryList.Set(2, 4, "old");

  ShowRoster(state);
  EXPECT_EQ(state.entryList.rows, 3);
  EXPECT_EQ(state.entryList.At(0, 1), "1");
  EXPECT_EQ(state.entryList.At(2, 2), "F2");
  EXPECT_EQ(state.entryList.At(1, 1), "12");
  EXPECT_EQ(state.entryList.At(0, 0), Cp932Literal(u8"番"));
  EXPECT_TRUE(state.canCheck);
  EXPECT_TRUE(state.canPaste);

  state.namingMode = NamingMode::SurnameOnly;
  ShowRoster(state);
  EXPECT_EQ(state.entryList.At(2, 1), "S1");
  // A row hidden by a smaller roster keeps its text for a larger one.
  state.studentCount = 4;
  ShowRoster(state);
  EXPECT_EQ(state.entryList.rows, 5);
  EXPECT_EQ(state.entryList.At(2, 4), "");  // filled from the (empty) fourth student
}

TEST(ShowRoster, TellsWhenTheClassroomOfTheSettingsHasTooFewDesks) {
  AppState state;  // 5 × 7 = 35 desks
  // One record more than the count, for the closing empty one. 36 students exceed 5 × 7 = 35 desks
  // by one, the smallest excess that must be told.
  state.roster.resize(37);
  state.studentCount = 36;
  test::ScriptedPlatform platform;
  ShowRoster(state, platform);
  EXPECT_EQ(platform.messages, std::vector<std::string>{messages::DesksTooFew(36, 35)});
  EXPECT_EQ(state.entryList.rows, 37);  // shown all the same

  // The settings count, before the seat grid takes them on the placement page.
  state.columns = 6;
  platform.messages.clear();
  ShowRoster(state, platform);
  EXPECT_TRUE(platform.messages.empty());
}

TEST(ShowRoster, AListLongerThanTheRosterReadsEmptyStudents) {
  AppState state;
  state.roster = {Student{"1", "F1"}};
  // Rows 2 and 3 have no record behind them. They must come out empty rather than be read past the
  // end of the roster.
  state.studentCount = 3;  // more than the roster holds
  ShowRoster(state);
  EXPECT_EQ(state.entryList.rows, 4);
  EXPECT_EQ(state.entryList.At(0, 3), "");
}

// The same class in another order, with seat numbers typed for some of its
// students: each number stays with its student, none with another.
TEST(ShowRoster, SeatNumbersFollowTheirStudentsToAnotherRoster) {
  AppState state;
  state.roster = {Student{"1", "A", "A1"}, Student{"2", "B", "B1"}, Student{"3", "C", "C1"}, Student{"4", "D", "D1"}, Student{}};
  state.studentCount = 4;
  ShowRoster(state);
  state.entryList.Set(1, 1, "7");
  state.entryList.Set(1, 2, "600");  // a reserved desk for student 2
  state.entryList.Set(1, 4, "9");

  // Reordered, student 4 gone, student 5 new; a student 1 of another name is another student.
  state.roster = {Student{"3", "C", "C1"}, Student{"2", "B", "B1"}, Student{"5", "E", "E1"}, Student{"1", "Z", "Z1"}, Student{}};
  // The naming mode changes together with the roster, so the name cell of student 2 turns from B
  // into B1. The 600 must stay with that student even though the shown name differs.
  state.namingMode = NamingMode::SurnameOnly;
  test::ScriptedPlatform platform;
  ShowRoster(state, platform);
  // Name and seat expected in rows 1 to 4. Student 1 is now called Z, so the 7 typed for A must
  // not appear there: the number alone does not identify a student.
  const std::vector<std::pair<std::string, std::string>> rows = {{"C1", ""}, {"B1", "600"}, {"E1", ""}, {"Z1", ""}};
  for (int row = 1; row <= 4; ++row) {
    EXPECT_EQ(state.entryList.At(2, row), rows[row - 1].first) << "row " << row;
    EXPECT_EQ(state.entryList.At(1, row), rows[row - 1].second) << "row " << row;
  }
  // The numbers of students 1 (A) and 4 have no student here: told, not moved.
  ASSERT_EQ(platform.messages.size(), 1u);
  EXPECT_NE(platform.messages[0].find(Utf8(u8"うち 2 個")), std::string::npos) << platform.messages[0];

  // Shown again in surname mode, the numbers stay put.
  state.entryList.Set(1, 3, "11");
  EXPECT_EQ(ShowRoster(state), 0);
  EXPECT_EQ(state.entryList.At(1, 2), "600");
  EXPECT_EQ(state.entryList.At(1, 3), "11");
}

// Loading a roster while typed seat numbers are unsaved asks first.
TEST(OpenRosterWithUnsavedNumbers, EachAnswer) {
  // The file dialog for saving matters only when the answer is Save; cancelling it also gives up
  // the loading, so that the typed numbers are not lost.
  struct Case {
    const char* name;
    SaveChoice answer;
    bool saveDialogAnswered;
    bool loaded;
  };
  const Case cases[] = {
      {"save, then load", SaveChoice::Save, true, true},
      {"save cancelled: nothing loaded", SaveChoice::Save, false, false},
      {"do not save: load", SaveChoice::Discard, false, true},
      {"cancel: nothing loaded", SaveChoice::Cancel, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    // The same two students in reverse order. The first record therefore tells whether the file
    // was loaded: number 2 if it was, number 1 if the old roster stayed.
    test::WriteFile(folder / "other.csv", "$,2,B,B,b,x,y\r\n$,1,A,A,a,x,y\r\n");
    AppState state;
    state.roster = {Student{"1", "A", "A"}, Student{"2", "B", "B"}, Student{}};
    state.studentCount = 2;
    ShowRoster(state);
    state.entryList.Set(1, 1, "5");
    // Set by hand, since the seat above is written straight into the grid.
    state.seatEntriesUnsaved = true;
    test::ScriptedPlatform platform;
    platform.saveChoiceAnswers.push_back(c.answer);
    // Answers are queued only for the dialogs that a case should reach. An empty optional stands
    // for a cancelled dialog.
    if (c.answer == SaveChoice::Save) {
      platform.saveAnswers.push_back(c.saveDialogAnswered ? std::optional(folder / "BanName.csv") : std::nullopt);
    }
    if (c.loaded) platform.openAnswers.push_back(folder / "other.csv");
    OpenRoster(state, platform);
    ASSERT_EQ(platform.questions.size(), 1u);
    EXPECT_EQ(platform.questions[0], Utf8(u8"入力した座席番号が保存されていません。保存しますか？"));
    EXPECT_EQ(platform.openDialogs.size(), c.loaded ? 1u : 0u);
    EXPECT_EQ(test::FileExists(folder / "BanName.csv"), c.saveDialogAnswered);
    EXPECT_EQ(state.roster[0].number, c.loaded ? "2" : "1");
    if (!c.loaded) continue;
    ShowRoster(state);  // the typed number goes with student 1, now in row 2
    EXPECT_EQ(state.entryList.At(1, 1), "");
    EXPECT_EQ(state.entryList.At(1, 2), "5");
  }
}

TEST_F(OpenRosterTest, TroubledAttendanceNumbersAreToldByLine) {
  test::TempFolder folder;
  test::WriteFile(folder / "r.csv", test::SjisDocument(u8"%,番号,氏名\n$,5,A\n$,,B\n$,5,C\n$,2番,D\n$,3,E\n"));
  platform.openAnswers.push_back(folder / "r.csv");
  OpenRoster(state, platform);
  EXPECT_EQ(state.studentCount, 5);  // read all the same
  ASSERT_EQ(platform.messages.size(), 1u);
  const std::string& message = platform.messages[0];
  for (std::u8string_view line : {u8"3 行目: 出席番号がありません", u8"4 行目: 出席番号 5 は 2 行目と同じです",
                                  u8"5 行目: 出席番号「2番」は半角の数字だけではありません"}) {
    EXPECT_NE(message.find(Utf8(line)), std::string::npos) << message;
  }
  EXPECT_EQ(message.find(Utf8(u8"6 行目")), std::string::npos);
}

// The entry list starts with its heading and one empty row, and the grid with 5 × 7 = 35 desks.
// Asking for an occupant at column 100 must answer NoStudent too.
TEST(AppStateStart, HoldsTheStartValues) {
  AppState state;
  EXPECT_EQ(state.title, Cp932Literal(u8"１年１組　座席表（５月１日～）"));
  EXPECT_EQ(state.seatGrid.columns, 5);
  EXPECT_EQ(state.seatGrid.rows, 7);
  EXPECT_EQ(state.totalDesks, 35);
  EXPECT_EQ(state.entryList.columns, 3);
  EXPECT_EQ(state.entryList.rows, 2);
  EXPECT_EQ(state.entryList.At(2, 0), Cp932Literal(u8"　名　　前　"));
  EXPECT_EQ(state.OccupantAt(0, 0), NoStudent);
  EXPECT_EQ(state.OccupantAt(99, 99), NoStudent);
  EXPECT_EQ(state.OccupantAt(100, 0), NoStudent);
  EXPECT_EQ(state.rubyMode, RubyMode::WithRuby);
  EXPECT_FALSE(state.canShowRoster || state.canAssemble || state.canOutput || state.canCheck ||
               state.canShowDuplicates || state.canSaveEntries || state.canPaste || state.canChooseRuby);
  // The report starts with one empty line, not with no lines.
  EXPECT_EQ(state.duplicateReport, std::vector<std::string>{""});
}

}  // namespace
}  // namespace kumoza
