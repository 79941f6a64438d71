/*
 * Runs CheckSeatNumbers on entry lists built in memory and checks the messages it shows, the flags
 * it sets and the seats it stores. ListOf writes the seat texts into the grid and adds a matching
 * roster and student count, and ScriptedPlatform records the messages. A failed check shows one
 * message and leaves the roster's seats alone, while a passing check shows none and copies the
 * numbers into the roster. Most tests check a fresh state once; FlagsAcrossChecks reuses one
 * state, so the order of its steps matters.
 */
#include <gtest/gtest.h>

#include "core/state/AppState.h"
#include "core/commands/SeatCheck.h"
#include "core/text/Sjis.h"
#include "support/ScriptedPlatform.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;

const std::string Gap = Utf8(u8"座席番号が全部埋まっていません");
const std::string Duplicate = Utf8(u8"座席番号に重複あり");

// A list of one row per seat text, with as many students in the roster.
AppState ListOf(const std::vector<std::string>& seats) {
  AppState state;
  // Row 0 is left free, so seats[i] belongs to row i + 1: column 0 takes the student's number and
  // column 1 the seat text. Two seats make three rows.
  state.entryList.Resize(3, static_cast<int>(seats.size()) + 1);
  for (std::size_t i = 0; i < seats.size(); ++i) {
    state.entryList.Set(0, static_cast<int>(i) + 1, std::to_string(i + 1));
    state.entryList.Set(1, static_cast<int>(i) + 1, seats[i]);
    // Each student starts with the seat "old", which tells a record the check left alone from one
    // it wrote.
    state.roster.push_back(Student{std::to_string(i + 1), "name", "", "", "", "", "old"});
  }
  // One empty record follows the students and is not part of studentCount; a passing check must
  // leave its seat empty.
  state.roster.emplace_back();
  state.studentCount = static_cast<int>(seats.size());
  return state;
}

TEST(SeatCheck, FindsGapsAndDuplicatesOneMessageAtATime) {
  struct Case {
    const char* name;
    std::vector<std::string> seats;
    std::vector<std::string> messages;
    // Not a list of distinct values: 3, 7, 3, 7 gives one entry for each number, but 5, 5, 5 gives
    // three.
    std::vector<std::int32_t> duplicates;
    std::vector<std::string> report;  // memo lines after the check
  };
  // Text already in the report before each check: a gap must keep it, a pass must empty it and
  // duplicates must replace it.
  const std::vector<std::string> previous = {"previous"};
  const Case cases[] = {
      {"distinct numbers pass", {"3", "1", "2"}, {}, {}, {}},
      {"07 and leading spaces count", {"07", "  8", "+9"}, {}, {}, {}},
      {"an empty cell", {"3", "", "2"}, {Gap + Utf8(u8"\n出席番号 2")}, {}, previous},
      {"0, negative, a name or a trailing space do not count",
       {"0", "-3", "A", "7 "},
       {Gap + Utf8(u8"\n出席番号 1、2、3、4\n1 行目（出席番号 1）の「0」は座席番号として使えません。"
                   u8"1 以上の整数を半角数字で入れてください。")},
       {},
       previous},
      {"3 7 3 7", {"3", "7", "3", "7"}, {Duplicate + Utf8(u8"\n出席番号 1、2、3、4")}, {3, 7},
       {Cp932Literal(u8"重複座席番号"), "3", "7"}},
      {"5 5 5", {"5", "5", "5"}, {Duplicate + Utf8(u8"\n出席番号 1、2、3")}, {5, 5, 5},
       {Cp932Literal(u8"重複座席番号"), "5", "5", "5"}},
      {"gap and duplicate: only the gap is told", {"5", "5", ""}, {Gap + Utf8(u8"\n出席番号 3")}, {}, previous},
      {"hexadecimal", {"$A", "0x1", "x2"}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state = ListOf(c.seats);
    state.duplicateReport = previous;
    ScriptedPlatform platform;
    CheckSeatNumbers(state, platform);
    EXPECT_EQ(platform.messages, c.messages);
    EXPECT_EQ(state.duplicateSeats, c.duplicates);
    EXPECT_EQ(state.duplicateReport, c.report);
    bool passed = c.messages.empty();
    // The state is new for each case, so false here means that the check did not set the flag. It
    // does not show that a failure clears a flag set earlier.
    EXPECT_EQ(state.canAssemble, passed);
    EXPECT_EQ(state.canSaveEntries, passed);
    EXPECT_EQ(state.canShowDuplicates, !c.duplicates.empty());
    if (!passed) {
      EXPECT_EQ(state.roster[0].seat, "old");  // a failed check changes no record
    }
  }
}

TEST(SeatCheck, LongListsNameTheFirstFewAndTheFirstUnusableSeat) {
  struct Case {
    const char* name;
    std::vector<std::string> seats;
    std::string message;
  };
  // At most five students are named and the rest are counted: the first case has gaps at 2, 4, 5,
  // 6, 7 and 8, so 8 becomes "1 more". Blank cells are gaps but are not quoted as unusable, so the
  // quoted seat is row 4, not row 2.
  const Case cases[] = {
      {"full-width digits and a decimal among the gaps",
       {"1", "", "3", Cp932Literal(u8"１２"), "", "32.0", "  ", ""},
       Gap + Utf8(u8"\n出席番号 2、4、5、6、7 ほか 1 人\n4 行目（出席番号 4）の「１２」は座席番号として使えません。"
                  u8"1 以上の整数を半角数字で入れてください。")},
      {"a decimal alone", {"1", "32.0"},
       Gap + Utf8(u8"\n出席番号 2\n2 行目（出席番号 2）の「32.0」は座席番号として使えません。"
                  u8"1 以上の整数を半角数字で入れてください。")},
      {"six students on three numbers", {"1", "1", "2", "2", "3", "3", "4"},
       Duplicate + Utf8(u8"\n出席番号 1、2、3、4、5 ほか 1 人")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state = ListOf(c.seats);
    ScriptedPlatform platform;
    CheckSeatNumbers(state, platform);
    EXPECT_EQ(platform.messages, std::vector<std::string>{c.message});
  }
}

TEST(SeatCheck, PassingCheckStoresPlainNumbersInTheRoster) {
  AppState state = ListOf({"07", "  8", "$A"});
  // Set beforehand so that the check has to clear it; a fresh state would not show the difference.
  state.canShowDuplicates = true;
  ScriptedPlatform platform;
  CheckSeatNumbers(state, platform);
  EXPECT_EQ(state.enteredSeats, (std::vector<std::int32_t>{7, 8, 10}));
  EXPECT_EQ(state.roster[0].seat, "7");
  EXPECT_EQ(state.roster[1].seat, "8");
  EXPECT_EQ(state.roster[2].seat, "10");
  EXPECT_EQ(state.roster[3].seat, "");  // the empty last record
  // Only the roster gets the plain number; the grid keeps the text as typed.
  EXPECT_EQ(state.entryList.At(1, 1), "07");
  EXPECT_FALSE(state.canShowDuplicates);
  EXPECT_TRUE(state.duplicateReport.empty());
}

TEST(SeatCheck, FlagsAcrossChecks) {
  AppState state = ListOf({"4", "4"});
  ScriptedPlatform platform;
  CheckSeatNumbers(state, platform);
  EXPECT_TRUE(state.canShowDuplicates);
  state.entryList.Set(1, 2, "5");  // corrected
  CheckSeatNumbers(state, platform);
  EXPECT_TRUE(state.duplicateReport.empty());
  EXPECT_FALSE(state.canShowDuplicates);
  EXPECT_TRUE(state.canAssemble && state.canSaveEntries);
  state.entryList.Set(1, 2, "");  // a later failure keeps assembly and saving available
  CheckSeatNumbers(state, platform);
  EXPECT_EQ(platform.messages.back(), Gap + Utf8(u8"\n出席番号 2"));
  EXPECT_TRUE(state.canAssemble && state.canSaveEntries);
  // The 5 comes from the last passing check, since the failed one stored nothing.
  EXPECT_EQ(state.roster[1].seat, "5");

  state.duplicateReport = {"a", "b"};
  ClearDuplicateReport(state);
  EXPECT_TRUE(state.duplicateReport.empty());
}

TEST(SeatCheck, NoStudentsAndNoNumbersPasses) {
  AppState state;
  ScriptedPlatform platform;
  CheckSeatNumbers(state, platform);
  EXPECT_TRUE(platform.messages.empty());
  EXPECT_TRUE(state.canAssemble && state.canSaveEntries);
  EXPECT_TRUE(state.roster.empty());
}

TEST(SeatCheck, RosterShorterThanStudentCountGetsSeatsWhereItHasRecords) {
  // A number-name file with fewer records than its row count says.
  AppState state = ListOf({"1", "2", "3"});
  // studentCount stays 3 while one record is left, so storing the seats must stop at the end of
  // the roster, not at the count.
  state.roster.resize(1);
  ScriptedPlatform platform;
  CheckSeatNumbers(state, platform);
  EXPECT_TRUE(platform.messages.empty());
  ASSERT_EQ(state.roster.size(), 1u);
  EXPECT_EQ(state.roster[0].seat, "1");
}

}  // namespace
}  // namespace kumoza
