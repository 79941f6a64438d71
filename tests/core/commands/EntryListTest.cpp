/*
 * Checks the attendance list on which seat numbers are entered: how it is filled, edited, pasted
 * into, cleared, and saved to and loaded from its file. The tests work on an AppState, whose list
 * shows number, seat and name in columns below a header row, while its roster holds the full
 * records. Saving joins the two by attendance number, and loading rebuilds both from the file.
 * Dialogs, messages and the clipboard are played by a ScriptedPlatform, which takes its answers
 * beforehand and records what was asked. Several tests go through save, load, seat check and chart
 * in that order, since each step needs the state the one before leaves.
 */
#include <gtest/gtest.h>

#include <optional>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/EntryList.h"
#include "core/commands/GridEditing.h"
#include "core/commands/SeatCheck.h"
#include "core/commands/Assembly.h"
#include "core/commands/Roster.h"
#include "output/SeatingChart.h"
#include "support/States.h"
#include "core/text/Sjis.h"
#include "core/formats/NumberNameFile.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::TempFolder;

// Converts each field to CP932, the form in which the program keeps roster text, and fills the
// record in the order of its fields. The seat comes last and is empty by default, because a roster
// file has none; seats enter the record when a number-and-name file is read.
Student MakeStudent(std::u8string_view number, std::u8string_view fullName, std::u8string_view surname,
              std::u8string_view givenName, std::u8string_view kanaSurname, std::u8string_view kanaGivenName,
              std::u8string_view seat = u8"") {
  return {Cp932Literal(number), Cp932Literal(fullName),      Cp932Literal(surname), Cp932Literal(givenName),
          Cp932Literal(kanaSurname), Cp932Literal(kanaGivenName), Cp932Literal(seat)};
}

// The two students of the example file, as a roster file leaves them (with
// the empty last record), shown in the list with their drawn seat numbers.
AppState TwoStudents() {
  // Column 0 is the attendance number, 1 the seat, 2 the name. Row 0 is the header, which a new
  // state already has, so three rows are two students. The seats 12 and 5 stand in the list alone;
  // the roster's own seat fields stay empty. studentCount is 2 although the roster has 3 records.
  AppState state;
  state.roster = {MakeStudent(u8"1", u8"山田　太郎", u8"山田", u8"太郎", u8"やまだ", u8"たろう"),
                  MakeStudent(u8"2", u8"佐藤　花子", u8"佐藤", u8"花子", u8"さとう", u8"はなこ"), Student{}};
  state.studentCount = 2;
  state.entryList.Resize(3, 3);
  state.entryList.Set(0, 1, "1");
  state.entryList.Set(1, 1, "12");
  state.entryList.Set(2, 1, Cp932Literal(u8"山田　太郎"));
  state.entryList.Set(0, 2, "2");
  state.entryList.Set(1, 2, "5");
  state.entryList.Set(2, 2, Cp932Literal(u8"佐藤　花子"));
  return state;
}

// R counts the header row, so two students give R,3. A record is number, seat and name as in the
// list, then surname, given name and the two readings from the roster. The line ends become CR LF
// in the file, as the searches below expect.
const std::string ExampleFile = test::SjisDocument(
    u8"%, ミズハネ 『クモザ』Ver.2.02\n"
    u8"%, 番号・氏名データ～『クモザ』の読み込み用\n"
    u8"C,3\n"
    u8"R,3\n"
    u8"%,番,席,　名　　前　,\n"
    u8"$,1,12,山田　太郎,山田,太郎,やまだ,たろう\n"
    u8"$,2,5,佐藤　花子,佐藤,花子,さとう,はなこ\n");

TEST(NumberNameFile, WritesTheExampleFileByteForByte) {
  EXPECT_TRUE(test::SameDocument(ExampleFile, NumberNameFileText(TwoStudents())));
}

TEST(NumberNameFile, RowsWithoutOrWithTwoMatchingStudents) {
  AppState state = TwoStudents();
  state.entryList.Set(0, 2, "9");  // no roster record has the number 9
  // The namesake is added behind the empty record and shares the number 1 with the first student.
  // The search by number must stop at the first match for row 1.
  state.roster.push_back(MakeStudent(u8"1", u8"山田　次郎", u8"山田", u8"次郎", u8"やまだ", u8"じろう"));
  std::string text = NumberNameFileText(state);
  // The row is the first student numbered 1; the second one's fields never join its record.
  EXPECT_NE(text.find(Cp932Literal(u8"$,1,12,山田　太郎,山田,太郎,やまだ,たろう\r\n")), std::string::npos);
  EXPECT_EQ(text.find(Cp932Literal(u8"じろう")), std::string::npos);
  // A row whose number is not in the roster is still written, from its own cells, and ends after
  // the name with a comma: there are no separate names or readings to add.
  EXPECT_NE(text.find(Cp932Literal(u8"$,9,5,佐藤　花子,\r\n")), std::string::npos);
}

// A class list whose attendance numbers are shared, missing or no numbers,
// shown, numbered, saved and loaded again: every student keeps every field
// and sits once on the chart.
TEST(NumberNameFile, StudentsWithTroubledNumbersSurviveSaveAndLoad) {
  struct Case {
    const char* name;
    std::u8string_view numbers[3];
  };
  // These numbers cannot serve as keys: shared, not numeric, or missing. A lookup by number would
  // give two rows numbered 5 the same student, so the fields have to reach the right row in some
  // other way.
  const Case cases[] = {
      {"the same number twice", {u8"5", u8"5", u8"6"}},
      {"numbers that are no numbers", {u8"2番", u8"A-3", u8"４"}},
      {"a decimal and a negative number", {u8"6.0", u8"-7", u8"6.0"}},
      {"an empty number", {u8"1", u8"", u8"3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    test::WriteFile(folder / "Meibo.csv",
                    test::SjisDocument(std::u8string(u8"$,") + std::u8string(c.numbers[0]) +
                                       u8",德永　健太,德永,健太,とくなが,けんた\n$," + std::u8string(c.numbers[1]) +
                                       u8",大野　彩花,大野,彩花,おおの,あやか\n$," + std::u8string(c.numbers[2]) +
                                       u8",髙橋　一,髙橋,一,たかはし,はじめ\n"));
    // One row of three seats numbered 1 to 3, just enough for the three students.
    AppState state = test::StateWithGrid({{"1", "2", "3"}});
    ScriptedPlatform platform;
    ASSERT_TRUE(LoadRosterFile(state, platform, folder / "Meibo.csv"));
    // Troubled numbers do not stop the load. They are told in a single message, and the roster is
    // filled all the same.
    ASSERT_EQ(platform.messages.size(), 1u);  // the numbers are told, naming the lines
    EXPECT_NE(platform.messages[0].find(Utf8(u8" 行目")), std::string::npos) << platform.messages[0];
    // Taken before the list is shown and saved, without the empty last record, as the measure for
    // what comes back from the file.
    const std::vector<Student> students(state.roster.begin(), state.roster.begin() + 3);
    ShowRoster(state);
    // Row k gets seat k, so after loading, student index 0 must have seat 1, and so on.
    for (int row = 1; row <= 3; ++row) state.entryList.Set(1, row, std::to_string(row));

    ASSERT_TRUE(WriteNumberNameFile(state, folder / "BanName.csv"));
    // A new state with the same grid: whatever it knows of the students afterwards has come from
    // the file.
    AppState loaded = test::StateWithGrid({{"1", "2", "3"}});
    ReadReport report = ReadNumberNameFile(loaded, folder / "BanName.csv", "BanName.csv");
    EXPECT_FALSE(report.warning.empty());
    // Unlike a roster file, this file leaves no empty record at the end, so three records are
    // exactly the three students.
    ASSERT_EQ(loaded.roster.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
      Student expected = students[k];
      expected.seat = std::to_string(k + 1);
      EXPECT_EQ(loaded.roster[k], expected) << "student " << k;
    }

    ScriptedPlatform quiet;
    ASSERT_TRUE(CheckSeatNumbers(loaded, quiet));
    AssembleChart(loaded, quiet);
    // Occupants are indexes into the roster. Seat 1 lies in column 0 and belongs to student 0, so
    // index and column agree. With two students mixed up by their shared number, one index would
    // show twice.
    for (int column = 0; column < 3; ++column) EXPECT_EQ(loaded.OccupantAt(column, 0), column);
    // Each name once on each of the chart's two pages.
    const std::string chart = SeatingChartText(loaded, RubyMode::WithoutRuby);
    // The last entry begins at the second character of 髙橋; one text fragment for each student is
    // enough to count them.
    for (std::u8string_view name : {u8"健太", u8"彩花", u8"橋　一"}) {
      const std::string bytes = Cp932Literal(name);
      int found = 0;
      // Searching on from at + 1 finds each occurrence, so a student placed twice would be counted
      // four times and one left out not at all.
      for (std::size_t at = chart.find(bytes); at != std::string::npos; at = chart.find(bytes, at + 1)) ++found;
      EXPECT_EQ(found, 2) << "name " << Utf8(name);
    }
  }
}

TEST(NumberNameFile, SurnameOnlyListKeepsTheFullNameInTheFile) {
  AppState state = TwoStudents();
  state.namingMode = NamingMode::SurnameOnly;
  // In this mode the list shows surnames, so the name cell no longer holds what the file needs.
  // The writer takes the full name from the roster record with the same number.
  state.entryList.Set(2, 1, Cp932Literal(u8"山田"));
  state.entryList.Set(2, 2, Cp932Literal(u8"佐藤"));
  state.entryList.Set(0, 2, "7");  // matches nobody: the list's own cell is written
  std::string text = NumberNameFileText(state);
  EXPECT_NE(text.find(Cp932Literal(u8"$,1,12,山田　太郎,山田,太郎,やまだ,たろう\r\n")), std::string::npos);
  EXPECT_NE(text.find(Cp932Literal(u8"$,7,5,佐藤,\r\n")), std::string::npos);

  // Read back in either mode, the chart without ruby still has the full name.
  TempFolder folder;
  ASSERT_TRUE(WriteNumberNameFile(state, folder / "BanName.csv"));
  // The naming mode decides what the list shows after loading, not what the roster holds: the full
  // name comes back in both modes, and the surname cell is taken from the surname field of the
  // record.
  for (NamingMode mode : {NamingMode::FullName, NamingMode::SurnameOnly}) {
    AppState loaded;
    loaded.namingMode = mode;
    ReadNumberNameFile(loaded, folder / "BanName.csv", "BanName.csv");
    EXPECT_EQ(loaded.roster[0].fullName, Cp932Literal(u8"山田　太郎"));
    EXPECT_EQ(loaded.entryList.At(2, 1), mode == NamingMode::FullName ? Cp932Literal(u8"山田　太郎") : Cp932Literal(u8"山田"));
  }
}

TEST(NumberNameFile, RoundTripKeepsEmptyFieldsInPlaceAndRowsWithoutStudent) {
  AppState state = TwoStudents();
  // The cleared field must leave its place between two commas. If it were dropped, the reading さとう
  // would move up and be read as the given name.
  state.roster[1].givenName.clear();       // an empty roster field
  state.entryList.Resize(3, 4);            // a third row whose number matches nobody
  state.entryList.Set(0, 3, "31");
  state.entryList.Set(1, 3, "07");
  state.entryList.Set(2, 3, Cp932Literal(u8"転入　生"));
  TempFolder folder;
  ASSERT_TRUE(WriteNumberNameFile(state, folder / "BanName.csv"));
  EXPECT_TRUE(test::SameDocument(test::SjisDocument(u8"%, ミズハネ 『クモザ』Ver.2.02\n"
                                                    u8"%, 番号・氏名データ～『クモザ』の読み込み用\n"
                                                    u8"C,3\n"
                                                    u8"R,4\n"
                                                    u8"%,番,席,　名　　前　,\n"
                                                    u8"$,1,12,山田　太郎,山田,太郎,やまだ,たろう\n"
                                                    u8"$,2,5,佐藤　花子,佐藤,,さとう,はなこ\n"
                                                    u8"$,31,07,転入　生,\n"),
                                 test::ReadFile(folder / "BanName.csv")));

  AppState loaded;
  // A wrong count to begin with, so that the 3 below can only come from the file: R,4 less the
  // header row.
  loaded.studentCount = 99;
  ReadReport report = ReadNumberNameFile(loaded, folder / "BanName.csv", "BanName.csv");
  EXPECT_EQ(report.tooLongLine, 0);
  EXPECT_EQ(loaded.studentCount, 3);
  EXPECT_EQ(loaded.entryList.rows, 4);
  EXPECT_EQ(loaded.entryList.columns, 3);
  // The third row had no student when it was saved. Loading makes one of it, with the name cell as
  // the full name, the other fields empty and the seat "07" as text with its zero.
  std::vector<Student> expected = {
      MakeStudent(u8"1", u8"山田　太郎", u8"山田", u8"太郎", u8"やまだ", u8"たろう", u8"12"),
      MakeStudent(u8"2", u8"佐藤　花子", u8"佐藤", u8"", u8"さとう", u8"はなこ", u8"5"),
      MakeStudent(u8"31", u8"転入　生", u8"", u8"", u8"", u8"", u8"07"),
  };
  EXPECT_EQ(loaded.roster, expected);  // no empty last record
  // Starts at row 0: the header cells have to come back as well.
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
      EXPECT_EQ(loaded.entryList.At(column, row), state.entryList.At(column, row));
    }
  }
}

TEST(NumberNameFile, ReadingHandFilesRecordByRecord) {
  TempFolder folder;
  // R,3 announces two students but four records follow. Spaces before the kind are passed over, a
  // record of the unknown kind X gives no student, and the short second record must not keep names
  // left over from the first one.
  test::WriteFile(folder / "hand.csv", test::SjisDocument(u8"% a hand-made file\n"
                                                         u8"C,3\n"
                                                         u8"R,3\n"
                                                         u8"$,1,12,A B,A,B,a,b,extra\n"
                                                         u8"$,2,5,C D\n"  // short: no inherited fields
                                                         u8"  $,3,8,E F,E,F,e,f\n"
                                                         u8"X,ignored\n"
                                                         u8"$,4,9,G H,G,H,g,h\n"));  // beyond R
  AppState state;
  // Six rows, 0 to 5, are filled before the file sets the count to 3. The cells below the new
  // count are kept, which the checks on rows 4 and 5 rely on.
  state.entryList.Resize(3, 6);
  state.entryList.Set(2, 5, "kept");
  ReadNumberNameFile(state, folder / "hand.csv", "hand.csv");
  // The count follows R, not the records: 3 rows less the header are 2 students, while the roster
  // takes all four records.
  EXPECT_EQ(state.studentCount, 2);
  EXPECT_EQ(state.entryList.rows, 3);
  ASSERT_EQ(state.roster.size(), 4u);
  // The record ended after the name, so each later field is empty, not B, a or b from the record
  // before.
  EXPECT_EQ(state.roster[1], (Student{"2", "C D", "", "", "", "", "5"}));
  EXPECT_EQ(state.roster[2].number, "3");  // leading spaces before the kind
  EXPECT_EQ(state.roster[3].kanaGivenName, "h");
  // The surplus record lies outside the row count, hidden; a row no record
  // reached keeps its text.
  EXPECT_EQ(state.entryList.At(2, 4), "G H");
  EXPECT_EQ(state.entryList.At(2, 5), "kept");

  // An "R" record without its number keeps the row count and still takes
  // the header row off studentCount; "C" sets the column count.
  test::WriteFile(folder / "odd.csv", "C,4\r\nR,\r\n$,1,3,N\r\n");
  // A new state has two rows, which is what the count stays at when R comes without a number. The
  // students go from 5 to 4.
  AppState odd;
  odd.studentCount = 5;
  ReadNumberNameFile(odd, folder / "odd.csv", "odd.csv");
  EXPECT_EQ(odd.entryList.columns, 4);
  EXPECT_EQ(odd.entryList.rows, 2);
  EXPECT_EQ(odd.studentCount, 4);

  // Sizes no class has are held to what the grid could seat; a count never
  // goes below zero.
  struct Sizes {
    const char* file;
    int columns, rows, studentCount;
  };
  // The first pair holds the largest 32-bit value and a number beyond it, and both end at the
  // maximum. Zero and negative sizes end at 1, so the header row remains. In the last case two R
  // records without a number each take one off a count of 1: it goes to 0 and stays there.
  const Sizes sizes[] = {
      {"C,2147483647\r\nR,99999999999\r\n", MaxEntryColumns, MaxEntryRows, MaxEntryRows - 1},
      {"C,-4\r\nR,-7\r\n", 1, 1, 0},
      {"R,0\r\n", 3, 1, 0},
      {"R,\r\nR,\r\n", 3, 2, 0},
  };
  for (const Sizes& s : sizes) {
    SCOPED_TRACE(s.file);
    test::WriteFile(folder / "sizes.csv", s.file);
    AppState sized;
    sized.studentCount = 1;
    ReadNumberNameFile(sized, folder / "sizes.csv", "sizes.csv");
    EXPECT_EQ(sized.entryList.columns, s.columns);
    EXPECT_EQ(sized.entryList.rows, s.rows);
    EXPECT_EQ(sized.studentCount, s.studentCount);
  }
}

TEST(NumberNameFile, FailedLoadChangesNothingAndRetryProposesTheBareName) {
  TempFolder folder;
  AppState state = TwoStudents();
  // Set so that a load which switched the buttons off before it had read the file would show up
  // below.
  state.canCheck = true;
  const AppState before = state;
  ScriptedPlatform platform;
  // The first dialog names a file that does not exist, the retry question is answered with yes,
  // and the second dialog is cancelled. That covers both ways out of a failed load.
  platform.openAnswers = {folder / "missing.csv", std::nullopt};
  platform.retryAnswers = {true};
  LoadNumberNames(state, platform);

  ASSERT_EQ(platform.openDialogs.size(), 2u);
  EXPECT_EQ(platform.openDialogs[0].filter, Utf8(u8"番号・氏名ファイル(*.CSV)|*.CSV"));
  EXPECT_EQ(platform.openDialogs[0].defaultExtension, "csv");
  EXPECT_EQ(platform.openDialogs[0].proposedName, "BanName.csv");
  // The second dialog proposes the name that failed, without its folder, so that the user can
  // correct it in place of typing it again.
  EXPECT_EQ(platform.openDialogs[1].proposedName, "missing.csv");
  EXPECT_EQ(platform.retryTexts, std::vector<std::string>{messages::FileDoesNotOpen("missing.csv")});

  // The fields are compared one after the other with the copy taken before the load: roster,
  // count, cells and row count belong together and may not change in part.
  EXPECT_EQ(state.roster, before.roster);
  EXPECT_EQ(state.studentCount, before.studentCount);
  EXPECT_EQ(state.entryList.cells, before.entryList.cells);
  EXPECT_EQ(state.entryList.rows, before.entryList.rows);
  EXPECT_FALSE(state.canAssemble);
  EXPECT_FALSE(state.canPaste);
  EXPECT_TRUE(state.canCheck);
}

TEST(NumberNameFile, LoadMakesTheListWorkableAsAfterShowingTheRoster) {
  TempFolder folder;
  test::WriteFile(folder / "BanName.csv", ExampleFile);
  AppState state;
  // The list is still empty, so there is nothing to lose and no question comes. After the load the
  // seats are those of the file, and the mark must be gone.
  state.seatEntriesUnsaved = true;
  ScriptedPlatform platform;
  platform.openAnswers = {folder / "BanName"};  // the default extension is added
  LoadNumberNames(state, platform);
  EXPECT_EQ(state.studentCount, 2);
  EXPECT_EQ(state.roster[1].seat, "5");
  EXPECT_TRUE(state.canAssemble && state.canPaste && state.canCheck && state.canSaveEntries);
  // A loaded list can be checked and assembled, but a chart to output exists only after
  // assembling.
  EXPECT_FALSE(state.canOutput);
  EXPECT_FALSE(HasUnsavedSeatEntries(state));
  EXPECT_EQ(state.workingFolder, folder.Path());
  platform.openAnswers = {std::nullopt};
  // Cancelled at once; it is made just to record which folder the dialog starts in. The first
  // dialog had none, the second takes the folder the first load came from.
  LoadNumberNames(state, platform);  // the next dialog opens in the working folder
  EXPECT_EQ(platform.openDialogs.front().folder, "");
  EXPECT_EQ(platform.openDialogs.back().folder, folder.Path());
}

TEST(NumberNameFile, LoadOpensTheRubyChoiceExactlyWhenTheFileKeptReadings) {
  const std::u8string_view head =
      u8"%, ミズハネ 『クモザ』Ver.2.02\n%, 番号・氏名データ～『クモザ』の読み込み用\nC,3\nR,2\n%,番,席,　名　　前　,\n";
  struct Case {
    const char* what;
    std::u8string_view record;
    // The choice before loading is the opposite of the one expected in each case, so a load that
    // left the flag alone would fail them all.
    bool choiceBefore;
    bool choice;
  };
  const Case cases[] = {
      {"readings kept", u8"$,1,12,山田　太郎,山田,太郎,やまだ,たろう\n", false, true},
      {"a roster without readings", u8"$,1,12,山田　太郎,山田,太郎,,\n", true, false},
      {"a row that had no student", u8"$,1,12,山田　太郎,\n", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    test::WriteFile(folder / "BanName.csv", test::SjisDocument(std::u8string(head) + std::u8string(c.record)));
    AppState state;
    state.canChooseRuby = c.choiceBefore;
    ScriptedPlatform platform;
    platform.openAnswers = {folder / "BanName.csv"};
    LoadNumberNames(state, platform);
    EXPECT_EQ(state.canChooseRuby, c.choice);
    // Without readings the chart has none, whatever was chosen before.
    EXPECT_EQ(state.ChartRubyMode(), c.choice ? RubyMode::WithRuby : RubyMode::WithoutRuby);
    // With readings at hand the user's own choice counts, so leaving the ruby out has to work in
    // every case.
    state.rubyMode = RubyMode::WithoutRuby;
    EXPECT_EQ(state.ChartRubyMode(), RubyMode::WithoutRuby);
  }
}

TEST(NumberNameFile, APartialListIsSavedLoadedAndFinished) {
  TempFolder folder;
  // Day one: the second student has not drawn yet.
  AppState dayOne = TwoStudents();
  dayOne.entryList.Set(1, 2, "");
  EditEntryCell(dayOne, 1, 1, "12");
  EXPECT_FALSE(dayOne.seatEntriesUnsaved);  // the same number again is no change
  // Typing 13 and then 12 again ends at the saved number, but each was a change. The mark is not
  // taken back by comparing cells, so the list counts as unsaved until it is saved.
  EditEntryCell(dayOne, 1, 1, "13");
  EditEntryCell(dayOne, 1, 1, "12");
  EXPECT_TRUE(HasUnsavedSeatEntries(dayOne));
  ScriptedPlatform platform;
  platform.saveAnswers = {folder / "BanName.csv"};
  EXPECT_TRUE(SaveNumberNames(dayOne, platform));
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_FALSE(HasUnsavedSeatEntries(dayOne));
  // The missing seat is an empty field between two commas. The name after it keeps its place and
  // the row can be finished later.
  EXPECT_NE(test::ReadFile(folder / "BanName.csv").find(Cp932Literal(u8"$,2,,佐藤　花子,佐藤,花子,さとう,はなこ\r\n")),
            std::string::npos);

  // Day two: a fresh run loads it, the number is typed, checked and saved.
  AppState dayTwo;
  platform.openAnswers = {folder / "BanName.csv"};
  LoadNumberNames(dayTwo, platform);
  EXPECT_EQ(dayTwo.entryList.At(1, 2), "");
  EXPECT_EQ(dayTwo.entryList.At(2, 2), Cp932Literal(u8"佐藤　花子"));
  EXPECT_EQ(dayTwo.roster[1].kanaGivenName, Cp932Literal(u8"はなこ"));
  // A list with gaps must be open to checking, since the check is what tells the teacher which
  // numbers are still missing.
  ASSERT_TRUE(dayTwo.canCheck);
  CheckSeatNumbers(dayTwo, platform);
  EXPECT_EQ(platform.messages, std::vector<std::string>{Utf8(u8"座席番号が全部埋まっていません\n出席番号 2")});
  EditEntryCell(dayTwo, 1, 2, "5");
  EXPECT_TRUE(HasUnsavedSeatEntries(dayTwo));
  CheckSeatNumbers(dayTwo, platform);
  // The earlier message is still the only one: with the gap filled, the second check has nothing
  // to say.
  EXPECT_EQ(platform.messages.size(), 1u);
  platform.saveAnswers = {folder / "BanName.csv"};
  EXPECT_TRUE(SaveNumberNames(dayTwo, platform));
  // The list completed over two days gives the same bytes as one written in a single go, so the
  // load in between lost nothing.
  EXPECT_EQ(test::ReadFile(folder / "BanName.csv"), ExampleFile);
}

TEST(EntryList, EditsReachOnlyTheEditableCells) {
  AppState state = TwoStudents();
  EditEntryCell(state, 0, 1, "9");  // attendance numbers are fixed
  EditEntryCell(state, 1, 0, "9");  // so is the header
  EXPECT_EQ(state.entryList.At(0, 1), "1");
  EXPECT_EQ(state.entryList.At(1, 0), Cp932Literal(u8"席"));
  // Name cells can be edited, unlike numbers and the header, but the mark stands for seat numbers
  // alone and stays off.
  EditEntryCell(state, 2, 1, "X");  // a name is no seat number
  EXPECT_EQ(state.entryList.At(2, 1), "X");
  EXPECT_FALSE(state.seatEntriesUnsaved);
  // Seat numbers typed and then all removed again leave nothing to lose.
  EditEntryCell(state, 1, 1, "3");
  EXPECT_TRUE(HasUnsavedSeatEntries(state));
  // This form takes no platform and so asks nothing; the form with a platform puts the question
  // first.
  ClearEntryList(state);
  EXPECT_FALSE(HasUnsavedSeatEntries(state));
}

TEST(NumberNameFile, SaveRefusesEmptyCellsAndAsksForAPath) {
  TempFolder folder;
  struct Case {
    int column, row;
    std::u8string_view where;
  };
  // One cell of each kind is emptied in turn. The message names it by row and column heading, with
  // students counted from 1 and row 0 called the header.
  for (auto [column, row, where] : {Case{2, 2, u8"2 行目の名前"}, {0, 1, u8"1 行目の出席番号"}, {1, 0, u8"見出しの座席番号"}}) {
    // A name, a number or a header cell missing; empty seat cells are allowed.
    SCOPED_TRACE(testing::Message() << "cell " << column << "," << row);
    AppState state = TwoStudents();
    state.canSaveEntries = true;
    // A seat is missing in every case too, and the message does not mention it: an undrawn seat is
    // allowed and does not block saving.
    state.entryList.Set(1, 1, "");
    state.entryList.Set(column, row, "");
    ScriptedPlatform platform;  // no dialog may appear
    EXPECT_FALSE(SaveNumberNames(state, platform));
    EXPECT_EQ(platform.messages, std::vector<std::string>{Utf8(u8"空白セルあり\n") + Utf8(where)});
    // The button stays: the teacher fills the cell and saves again.
    EXPECT_TRUE(state.canSaveEntries);
  }
  {
    AppState state = TwoStudents();
    ScriptedPlatform platform;
    // The first answer cancels and must leave no file behind; the second lacks its extension,
    // which is added, so the text is found in BanName.csv.
    platform.saveAnswers = {std::nullopt, folder / "BanName"};
    SaveNumberNames(state, platform);  // cancelled
    EXPECT_FALSE(test::FileExists(folder / "BanName.csv"));
    SaveNumberNames(state, platform);
    ASSERT_EQ(platform.saveDialogs.size(), 2u);
    const FileDialogSpec& dialog = platform.saveDialogs[1];
    EXPECT_EQ(dialog.filter, Utf8(u8"番号・氏名ファイル(*.CSV)|*.CSV"));
    EXPECT_EQ(dialog.defaultExtension, "csv");
    EXPECT_EQ(dialog.proposedName, "BanName.csv");
    EXPECT_TRUE(dialog.confirmOverwrite);
    EXPECT_EQ(test::ReadFile(folder / "BanName.csv"), ExampleFile);
    EXPECT_TRUE(platform.messages.empty());
  }
  {
    AppState state = TwoStudents();
    ScriptedPlatform platform;
    // The folder in this path does not exist, so the write fails after the dialog has been
    // answered. The user is told the full path that could not be written.
    const std::string unwritable = folder / "no such folder/BanName.csv";
    platform.saveAnswers = {unwritable};
    SaveNumberNames(state, platform);
    EXPECT_EQ(platform.messages, std::vector<std::string>{messages::FilesNotWritten({unwritable})});
  }
}

TEST(EntryList, PasteWritesOneLineIntoEachSeatCell) {
  struct Case {
    const char* name;
    std::string clipboard;
    int currentRow;
    std::vector<std::string> seats;  // rows 1..4 afterwards
  };
  // Lines go into the seat column from the current row down. A line end after the last line adds
  // no empty line, or "12\r\n5\r\n" would also wipe the third cell. A blank line in between does
  // empty its cell. With the header as the current row, pasting starts at row 1. Full-width
  // digits, tabs and decimals are kept as they are, since pasting does not judge the numbers.
  const Case cases[] = {
      {"CR LF", "12\r\n5\r\n", 1, {"12", "5", "c", "d"}},
      {"LF alone", "12\n5\n30\n", 1, {"12", "5", "30", "d"}},
      {"CR alone", "12\r5\r", 2, {"a", "12", "5", "d"}},
      {"last line without line end", "12\r\n5\r\n30", 1, {"12", "5", "30", "d"}},
      {"blank line empties its cell", "12\r\n\r\n30\r\n", 1, {"12", "", "30", "d"}},
      {"only as far as the last row", "1\r\n2\r\n3\r\n", 4, {"a", "b", "c", "1"}},
      {"the header row is never written", "7\n", 0, {"7", "b", "c", "d"}},
      {"text passes unchanged, in CP932", Utf8(u8"１２ \t32.0\r\n"), 1, {Cp932Literal(u8"１２ \t32.0"), "b", "c", "d"}},
      {"empty clipboard", "", 1, {"a", "b", "c", "d"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state;
    // Five rows with the header, so the rows 1 to 4 can be pasted into; row 5, filled below, lies
    // past the count and must keep its text.
    state.entryList.Resize(3, 5);
    const char* before[] = {"a", "b", "c", "d", "hidden"};
    for (int row = 1; row <= 5; ++row) state.entryList.Set(1, row, before[row - 1]);
    state.entryCurrentRow = c.currentRow;
    ScriptedPlatform platform;
    platform.clipboard = c.clipboard;
    PasteSeatNumbers(state, platform);
    for (int row = 1; row <= 4; ++row) EXPECT_EQ(state.entryList.At(1, row), c.seats[row - 1]) << "row " << row;
    EXPECT_EQ(state.entryList.At(1, 5), "hidden");
    // Just one case has more lines than rows, 3 from row 4 on, and that is the one which must give
    // a message.
    EXPECT_EQ(platform.messages.empty(), c.name != std::string("only as far as the last row"));
    EXPECT_EQ(state.entryList.At(1, 0), Cp932Literal(u8"席"));
    // Pasting opens none of the buttons that a loaded or shown list does; they were closed before
    // and stay so.
    EXPECT_FALSE(state.canCheck || state.canSaveEntries || state.canAssemble);
  }
}

TEST(EntryList, PasteTellsHowManyLinesFoundNoRow) {
  // 145 lines (a whole year's list copied by mistake) into a class of 34.
  AppState state;
  // The header and 34 students. Of the 145 lines, the first 34 find a row and 145 - 34 = 111 do
  // not, the number the message must give.
  state.entryList.Resize(3, 35);
  std::string clipboard;
  for (int i = 1; i <= 145; ++i) clipboard += std::to_string(i) + "\r\n";
  ScriptedPlatform platform;
  platform.clipboard = clipboard;
  PasteSeatNumbers(state, platform);
  EXPECT_EQ(state.entryList.At(1, 1), "1");
  EXPECT_EQ(state.entryList.At(1, 34), "34");
  EXPECT_EQ(state.entryList.At(1, 35), "");  // nothing beyond the last row, hidden or not
  EXPECT_EQ(platform.messages,
            std::vector<std::string>{Utf8(u8"一覧の行が足りないため、クリップボードの 145 行のうち 111 行は貼り付けていません。")});
  // Pasted seats count as typed ones: they would be lost by clearing or loading, so the question
  // has to come.
  EXPECT_TRUE(HasUnsavedSeatEntries(state));
}

TEST(EntryList, PasteRefusesLinesTheFileCannotHold) {
  struct Case {
    const char* name;
    std::u8string clipboard;
    std::u8string message;
  };
  // Each text begins or could begin with good lines, but one bad line refuses the whole clipboard.
  // Lines are counted from 1 and the message quotes the first bad one. The long line has 40 digits
  // before its comma and is quoted with 30 of them and an ellipsis, so the comma itself lies
  // outside the quotation.
  const Case cases[] = {
      {"a comma",
       u8"3\n1,12\n5,6\n",
       u8"クリップボードの 2 行目「1,12」に「,」（半角のカンマ）があるので、何も貼り付けませんでした。"
       u8"番号・氏名の表にはカンマを入れられません。"},
      {"an emoji",
       u8"3\r\n7\r\n8 😀 9\r\n",
       u8"クリップボードの 3 行目「8 😀 9」の「😀」は、このプログラムのファイル（Shift_JIS）に書けない文字なので、"
       u8"何も貼り付けませんでした。"},
      {"a long line is quoted shortened",
       u8"0123456789012345678901234567890123456789,\n",
       u8"クリップボードの 1 行目「012345678901234567890123456789…」に「,」（半角のカンマ）があるので、"
       u8"何も貼り付けませんでした。番号・氏名の表にはカンマを入れられません。"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state = TwoStudents();
    ScriptedPlatform platform;
    platform.clipboard = Utf8(c.clipboard);
    PasteSeatNumbers(state, platform);
    EXPECT_EQ(platform.messages, std::vector<std::string>{Utf8(c.message)});
    // In the first two cases the line before the bad one, "3", would have gone into this cell.
    // That it still holds 12 shows that all lines are checked before the first is written.
    EXPECT_EQ(state.entryList.At(1, 1), "12");  // nothing pasted
    EXPECT_EQ(state.entryList.At(1, 2), "5");
    EXPECT_FALSE(state.seatEntriesUnsaved);
  }
}

TEST(EntryList, ClearLeavesOneEmptyRowAndTheRoster) {
  AppState state = TwoStudents();
  // Every flag is on beforehand, so each one found off below was switched off by the clearing, and
  // those still on were left alone.
  state.canCheck = state.canAssemble = state.canOutput = state.canSaveEntries = state.canPaste = true;
  state.canShowDuplicates = true;
  state.duplicateReport = {"x"};
  state.entryList.Set(1, 7, "hidden");  // outside the row count
  ClearEntryList(state);
  // The header and one empty row remain. Row 2, now outside the count, is emptied as well, so its
  // old text cannot come back when the list grows again. Row 7 was already outside and is not
  // touched.
  EXPECT_EQ(state.entryList.rows, 2);
  EXPECT_EQ(state.entryList.At(0, 1), "");
  EXPECT_EQ(state.entryList.At(2, 2), "");
  EXPECT_EQ(state.entryList.At(2, 0), Cp932Literal(u8"　名　　前　"));
  EXPECT_EQ(state.entryList.At(1, 7), "hidden");
  EXPECT_FALSE(state.canCheck || state.canAssemble || state.canOutput || state.canSaveEntries || state.canPaste);
  EXPECT_TRUE(state.canShowDuplicates);
  EXPECT_EQ(state.duplicateReport, std::vector<std::string>{"x"});
  // Only the list is cleared. The roster keeps its two students and the empty record, so it can be
  // shown again without loading the file.
  EXPECT_EQ(state.studentCount, 2);
  EXPECT_EQ(state.roster.size(), 3u);

  ScriptedPlatform platform;
  // Called directly, although its button is off: the function checks the cells itself. The empty
  // row lacks number, seat and name, but the message lists number and name, as a missing seat is
  // allowed.
  SaveNumberNames(state, platform);  // the empty row blocks saving
  EXPECT_EQ(platform.messages, std::vector<std::string>{Utf8(u8"空白セルあり\n1 行目の出席番号\n1 行目の名前")});
}

// Clearing or loading the list with seat numbers typed or changed by moved
// names and not saved asks first, in words that say which; "保存" saves
// them, "保存しない" lets them go, "キャンセル" keeps everything.
TEST(EntryList, ClearingOrLoadingAsksBeforeTypedOrMovedSeatsAreLost) {
  const std::string typedOnly = Utf8(u8"入力した座席番号が保存されていません。保存しますか？");
  const std::string movedOnly = Utf8(u8"名前を動かした席が保存されていません。保存しますか？");
  const std::string both = Utf8(u8"入力した座席番号と、名前を動かした席が保存されていません。保存しますか？");
  struct Case {
    const char* name;
    bool typed, moved, load;
    std::optional<SaveChoice> answer;  // nothing: no question
    std::string question;
    bool goesOn;
  };
  // Typed seats and moved names are separate marks, and the question is worded from the pair:
  // either alone has its own text and both together a third. With neither there is no question and
  // the clearing goes ahead.
  const Case cases[] = {
      {"nothing unsaved", false, false, false, std::nullopt, "", true},
      {"typed, clear, キャンセル", true, false, false, SaveChoice::Cancel, typedOnly, false},
      {"moved, clear, キャンセル", false, true, false, SaveChoice::Cancel, movedOnly, false},
      {"moved, clear, 保存しない", false, true, false, SaveChoice::Discard, movedOnly, true},
      {"both, clear, 保存", true, true, false, SaveChoice::Save, both, true},
      {"moved, load, キャンセル", false, true, true, SaveChoice::Cancel, movedOnly, false},
      {"both, load, 保存しない", true, true, true, SaveChoice::Discard, both, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    test::WriteFile(folder / "Other.csv", ExampleFile);
    AppState state = TwoStudents();
    // Seat 12 becomes 7, a real change; the same number again would not set the mark. The moved
    // names are marked directly, without a chart to move them on.
    if (c.typed) EditEntryCell(state, 1, 1, "7");
    state.namesMovedUnsaved = c.moved;
    const CellTable before = state.entryList;
    ScriptedPlatform platform;
    if (c.answer) platform.saveChoiceAnswers.push_back(*c.answer);
    // Answering with save leads on to the save dialog, which needs a path here. The open dialog
    // gets an answer just where the load is to go on.
    if (c.answer == SaveChoice::Save) platform.saveAnswers.push_back(folder / "BanName.csv");
    if (c.load && c.goesOn) platform.openAnswers.push_back(folder / "Other.csv");
    if (c.load) {
      LoadNumberNames(state, platform);
    } else {
      ClearEntryList(state, platform);
    }
    EXPECT_EQ(platform.questions, c.answer ? std::vector<std::string>{c.question} : std::vector<std::string>{});
    if (!c.goesOn) {
      // Cancelling keeps the cells and the mark as they were, so the same question comes up again
      // the next time.
      EXPECT_EQ(state.entryList, before);
      EXPECT_TRUE(HasUnsavedSeatEntries(state));
      continue;
    }
    EXPECT_FALSE(HasUnsavedSeatEntries(state));
    // The loaded file has R,3, a cleared list its header and one empty row.
    EXPECT_EQ(state.entryList.rows, c.load ? 3 : 2);
    if (c.answer == SaveChoice::Save) {
      // The file must hold the typed 7, not the former 12: the seats are saved before the list is
      // emptied, and the other order would write empty cells or refuse.
      EXPECT_NE(test::ReadFile(folder / "BanName.csv").find("$,1,7,"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace kumoza
