#include <gtest/gtest.h>

#include "core/state/AppState.h"
#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/GridEditing.h"
#include "core/Messages.h"
#include "output/SeatingChart.h"
#include "support/Files.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
#include "core/formats/NumberNameFile.h"
#include "support/ScriptedPlatform.h"
#include "support/States.h"

namespace kumoza {
namespace {

Student WithSeat(const char* fullName, const char* surname, const char* seat) {
  return Student{"", fullName, surname, "", "", "", seat};
}

// A 3 × 2 grid: row 0 "1", "500", "05"; row 1 "2", a typed name, empty.
AppState Classroom() {
  AppState state;
  state.seatGrid.Resize(3, 2);
  const char* texts[2][3] = {{"1", "500", "05"}, {"2", "Teacher's pick", ""}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) state.seatGrid.Set(column, row, texts[row][column]);
  }
  state.roster = {WithSeat("A a", "A", "2"), WithSeat("B b", "B", "1"), WithSeat("C c", "C", "5"),
                  WithSeat("D d", "D", "05"), Student{}};
  state.studentCount = 4;
  return state;
}

struct Desk {
  int column, row;
  const char* text;
  std::int32_t occupant;
};

void ExpectDesks(const AppState& state, std::initializer_list<Desk> desks) {
  for (const Desk& d : desks) {
    SCOPED_TRACE(testing::Message() << "desk " << d.column << "," << d.row);
    EXPECT_EQ(state.seatGrid.At(d.column, d.row), d.text);
    EXPECT_EQ(state.OccupantAt(d.column, d.row), d.occupant);
  }
}

TEST(Assembly, PutsEveryStudentAtTheDeskWithTheDrawnNumber) {
  AppState state = Classroom();
  AssembleChart(state);
  // "05" on a desk matches the seat "5"; the seat "05" matches no desk.
  ExpectDesks(state, {{0, 0, "B b", 1},
                      {1, 0, "500", NoStudent},
                      {2, 0, "C c", 2},
                      {0, 1, "A a", 0},
                      {1, 1, "Teacher's pick", NoStudent},
                      {2, 1, "", NoStudent}});
  EXPECT_TRUE(state.canOutput);
}

// A desk takes the student whose seat is the plain decimal of the desk's
// number: the desk's text may be written any way the number reads, the
// seat's only one way.
TEST(Assembly, ADeskTakesTheSeatWrittenAsThePlainDecimalOfItsNumber) {
  struct Case {
    const char* desk;
    const char* seat;
    bool seated;
  };
  const Case cases[] = {
      {"7", "7", true},         {" 7", "7", true},          {"+7", "7", true},
      {"$1F", "31", true},      {"0x1f", "31", true},       {"-3", "-3", true},
      {"0", "0", true},         {"-2147483648", "-2147483648", true},
      {"7", "+7", false},       {"7", " 7", false},         {"7", "7 ", false},
      {"7", "07", false},       {"0", "-0", false},         {"31", "$1F", false},
      {"7", "", false},         {"2147483647", "2147483648", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "desk \"" << c.desk << "\", seat \"" << c.seat << "\"");
    AppState state;
    state.seatGrid.Resize(1, 1);
    state.seatGrid.Set(0, 0, c.desk);
    state.roster = {WithSeat("A a", "A", c.seat)};
    state.studentCount = 1;
    AssembleChart(state);
    EXPECT_EQ(state.OccupantAt(0, 0), c.seated ? 0 : NoStudent);
    EXPECT_EQ(state.seatGrid.At(0, 0), c.seated ? "A a" : c.desk);
  }
}

TEST(Assembly, SurnameOnlyShowsSurnamesWithTheSameOccupants) {
  AppState state = Classroom();
  state.namingMode = NamingMode::SurnameOnly;
  AssembleChart(state);
  ExpectDesks(state, {{0, 0, "B", 1}, {2, 0, "C", 2}, {0, 1, "A", 0}});
}

TEST(Assembly, TheLastOfTwoStudentsWithOneSeatWins) {
  AppState state = Classroom();
  state.roster[3].seat = "1";
  AssembleChart(state);
  ExpectDesks(state, {{0, 0, "D d", 3}});
}

TEST(Assembly, SecondAssemblyKeepsTheNamesOnTheChart) {
  AppState state = Classroom();
  state.seatGrid.Set(2, 1, "6");  // a desk nobody drew, emptied after the assembly
  AssembleChart(state);
  DeleteDesk(state, 2, 1);
  state.seatCurrentColumn = 2;  // move C to the empty desk
  state.seatCurrentRow = 0;
  CutName(state);
  state.seatCurrentColumn = 2;
  state.seatCurrentRow = 1;
  PasteName(state);
  state.seatGrid.Set(1, 1, "A a");  // typed over a desk: names a student it does not hold
  AssembleChart(state);
  ExpectDesks(state, {{0, 0, "B b", 1},
                      {1, 0, "500", NoStudent},
                      {2, 0, "", NoStudent},
                      {0, 1, "A a", 0},
                      {1, 1, "A a", NoStudent},
                      {2, 1, "C c", 2}});

  // The surname of the student held counts too (a list shown in surname mode).
  state.seatGrid.Set(0, 0, "B");
  AssembleChart(state);
  ExpectDesks(state, {{0, 0, "B", 1}});
}

TEST(Assembly, IndicesBeyondTheRosterCountAsNoStudent) {
  AppState state = Classroom();
  AssembleChart(state);
  // A smaller roster is loaded afterwards: student 2 no longer exists.
  state.roster.resize(2);
  state.studentCount = 2;
  EXPECT_EQ(SeatedStudent(state, 2, 0), NoStudent);
  EXPECT_EQ(SeatedStudent(state, 0, 0), 1);
  // studentCount larger than the roster: only records that exist are used.
  state.studentCount = 3;
  EXPECT_EQ(SeatedStudent(state, 2, 0), NoStudent);
  state.seatCurrentColumn = 2;
  state.seatCurrentRow = 0;
  CutName(state);
  ASSERT_EQ(state.moveQueue.size(), 1u);
  EXPECT_EQ(state.moveQueue.front().occupant, NoStudent);
  AssembleChart(state);
  EXPECT_EQ(state.OccupantAt(2, 0), NoStudent);
}

// A class of five in a 3 × 2 room numbered 1 to 5 with one reserved desk.
AppState ClassOfFive(std::vector<const char*> seats) {
  AppState state = test::StateWithGrid({{"1", "2", "3"}, {"4", "5", "500"}});
  const char8_t* names[] = {u8"山田　太郎", u8"佐藤　花子", u8"鈴木　一郎", u8"高橋　次郎", u8"田中　三郎"};
  for (std::size_t i = 0; i < seats.size(); ++i) {
    state.roster.push_back(Student{std::to_string(i + 1), Cp932Literal(names[i]), "", "",
                                 "", "", seats[i]});
  }
  state.roster.emplace_back();
  state.studentCount = static_cast<int>(seats.size());
  return state;
}

TEST(Assembly, TellsWhoWasNotSeatedAndWhichDesksStayEmpty) {
  struct Case {
    const char* name;
    std::vector<const char*> seats;
    std::u8string message;  // empty: nothing is said
  };
  const Case cases[] = {
      {"everybody seated, the reserved desk empty", {"3", "1", "2", "5", "4"}, u8""},
      {"a number no desk has",
       {"3", "1", "99", "5", "4"},
       u8"次の生徒は座席に着いていません。\n"
       u8"　3番　鈴木　一郎（座席番号 99 の机がありません）\n"
       u8"次の座席番号の机にはだれも着いていません。\n"
       u8"　2"},
      {"one number given twice: the later student gets the desk",
       {"3", "1", "2", "3", "4"},
       u8"次の生徒は座席に着いていません。\n"
       u8"　1番　山田　太郎（座席番号 3 は 4番　高橋　次郎 と重複）\n"
       u8"次の座席番号の机にはだれも着いていません。\n"
       u8"　5"},
      {"a slip never drawn, and the three together",
       {"99", "1", "", "1", "3"},
       u8"次の生徒は座席に着いていません。\n"
       u8"　1番　山田　太郎（座席番号 99 の机がありません）\n"
       u8"　2番　佐藤　花子（座席番号 1 は 4番　高橋　次郎 と重複）\n"
       u8"　3番　鈴木　一郎（座席番号なし）\n"
       u8"次の座席番号の机にはだれも着いていません。\n"
       u8"　2、4、5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AppState state = ClassOfFive(c.seats);
    test::ScriptedPlatform platform;
    AssembleChart(state, platform);
    if (c.message.empty()) {
      EXPECT_TRUE(platform.messages.empty());
    } else {
      EXPECT_EQ(platform.messages, std::vector<std::string>{Utf8(c.message)});
    }
    EXPECT_EQ(state.seatGrid.At(2, 1), "500");
    EXPECT_TRUE(state.canOutput);  // the chart is built all the same
  }
}

// An assembly on a grid made smaller: the students still on the hidden
// desks of an older seating are forgotten with their names, so that nobody
// sits twice when the grid grows again, and the report counts them among
// the students at no desk.
TEST(Assembly, TheSeatingIsForTheCurrentGridAndForgetsHiddenDesks) {
  AppState state = Classroom();
  state.seatGrid.Set(0, 2, "C c");  // an older seating's row, hidden by the 3 × 2 grid
  state.SetOccupant(0, 2, 2);
  state.seatGrid.Set(3, 0, "D d");
  state.SetOccupant(3, 0, 3);
  const UnseatedReport report = AssembleChart(state);

  state.seatGrid.Resize(4, 3);
  ExpectDesks(state, {{0, 2, "", NoStudent}, {3, 0, "", NoStudent}, {2, 0, "C c", 2}, {0, 0, "B b", 1}});
  EXPECT_EQ(report.students, (std::vector<int>{3}));  // D drew "05", which no desk reads as
}

TEST(Assembly, ALongListOfUnseatedStudentsIsCut) {
  // Twelve students drew numbers of another classroom.
  AppState state = test::StateWithGrid({{"1"}});
  for (int i = 1; i <= 12; ++i) state.roster.push_back(Student{std::to_string(i), "N", "", "", "", "", "70"});
  state.studentCount = 12;
  UnseatedReport report = AssembleChart(state);
  EXPECT_EQ(report.students.size(), 12u);
  EXPECT_EQ(report.emptyDesks, std::vector<std::int32_t>{1});
  const std::string text = UnseatedText(state, report);
  EXPECT_NE(text.find(Utf8(u8"　10番　N（座席番号 70 の机がありません）\n　ほか 2 人\n")), std::string::npos) << text;
  EXPECT_EQ(text.find(Utf8(u8"11番")), std::string::npos);
}

TEST(NameMoving, NamesArePastedInTheOrderTheyWereCut) {
  AppState state = Classroom();
  state.seatGrid.Set(2, 1, "6");  // a desk nobody drew, emptied after the assembly
  AssembleChart(state);
  DeleteDesk(state, 2, 1);
  auto at = [&](int column, int row) {
    state.seatCurrentColumn = column;
    state.seatCurrentRow = row;
  };
  at(0, 0), CutName(state);  // B
  at(2, 0), CutName(state);  // C
  at(1, 0), CutName(state);  // the reserved "500"
  at(2, 1), CutName(state);  // an empty desk: nothing to cut
  ASSERT_EQ(state.moveQueue.size(), 3u);
  ExpectDesks(state, {{0, 0, "", NoStudent}, {2, 0, "", NoStudent}, {1, 0, "", NoStudent}});

  at(0, 1), PasteName(state);  // a desk that shows a name takes nothing
  EXPECT_EQ(state.moveQueue.size(), 3u);
  at(2, 1), PasteName(state);
  at(1, 0), PasteName(state);
  at(0, 0), PasteName(state);
  ExpectDesks(state, {{2, 1, "B b", 1}, {1, 0, "C c", 2}, {0, 0, "500", NoStudent}, {0, 1, "A a", 0}});
  EXPECT_TRUE(state.moveQueue.empty());
  at(2, 0), PasteName(state);  // the queue is empty
  ExpectDesks(state, {{2, 0, "", NoStudent}});
}

// Three students shown in the list with the numbers they drew (山田 3,
// 佐藤 1, 鈴木 2) in a 3 × 2 room numbered 1 to 5 with a reserved desk.
AppState CheckedClassOfThree() {
  AppState state = test::StateWithGrid({{"1", "2", "3"}, {"4", "5", "500"}});
  const char8_t* names[][3] = {{u8"山田　太郎", u8"山田", u8"太郎"}, {u8"佐藤　花子", u8"佐藤", u8"花子"},
                               {u8"鈴木　一郎", u8"鈴木", u8"一郎"}};
  const char* seats[] = {"3", "1", "2"};
  state.entryList.Resize(3, 4);
  for (int i = 0; i < 3; ++i) {
    Student student{std::to_string(i + 1), Cp932Literal(names[i][0]), Cp932Literal(names[i][1]),
                    Cp932Literal(names[i][2]), "", "", seats[i]};
    state.entryList.Set(0, i + 1, student.number);
    state.entryList.Set(1, i + 1, student.seat);
    state.entryList.Set(2, i + 1, student.fullName);
    state.roster.push_back(std::move(student));
  }
  state.studentCount = 3;
  return state;
}

void ClickDesk(AppState& state, int column, int row, bool ctrl) {
  state.seatCurrentColumn = column;
  state.seatCurrentRow = row;
  ctrl ? CutName(state) : void(PasteName(state));
}

std::vector<std::string> SeatColumn(const AppState& state) {
  std::vector<std::string> seats;
  for (int row = 1; row < state.entryList.rows; ++row) seats.push_back(state.entryList.At(1, row));
  return seats;
}

std::vector<std::string> RosterSeats(const AppState& state) {
  std::vector<std::string> seats;
  for (int i = 0; i < state.studentCount; ++i) seats.push_back(state.roster[static_cast<std::size_t>(i)].seat);
  return seats;
}

// Moved names take the numbers of the desks they now sit at, in the list and
// in the roster: the number-name file saved then, loaded in a fresh start
// over the same numbering and assembled, gives the chart that was shown.
TEST(NameMoving, MovedStudentsTakeTheNumbersOfTheirDesksAndTheFileGivesTheSameChart) {
  AppState state = CheckedClassOfThree();
  AssembleChart(state);
  ClickDesk(state, 2, 0, true);  // 山田 off desk 3
  EXPECT_EQ(SeatColumn(state), (std::vector<std::string>{"", "1", "2"}));  // in hand: no desk
  EXPECT_EQ(RosterSeats(state), (std::vector<std::string>{"", "1", "2"}));
  EXPECT_TRUE(state.namesMovedUnsaved);
  EXPECT_TRUE(HasUnsavedSeatEntries(state));
  ClickDesk(state, 0, 0, true);  // 佐藤 off desk 1
  DeleteDesk(state, 1, 1);       // desk 5, which nobody drew, made free
  ClickDesk(state, 1, 1, false);  // 山田 to desk 5
  ClickDesk(state, 2, 0, false);  // 佐藤 to desk 3
  EXPECT_TRUE(state.moveQueue.empty());
  EXPECT_EQ(SeatColumn(state), (std::vector<std::string>{"5", "3", "2"}));
  EXPECT_EQ(RosterSeats(state), (std::vector<std::string>{"5", "3", "2"}));
  const std::string chart = SeatingChartText(state, RubyMode::WithoutRuby);

  test::TempFolder folder;
  ASSERT_TRUE(WriteNumberNameFile(state, folder / "BanName.csv"));
  AppState nextDay = test::StateWithGrid({{"1", "2", "3"}, {"4", "5", "500"}});
  ReadNumberNameFile(nextDay, folder / "BanName.csv", "BanName.csv");
  const UnseatedReport report = AssembleChart(nextDay);
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) {
      SCOPED_TRACE(testing::Message() << "desk " << column << "," << row);
      EXPECT_EQ(nextDay.OccupantAt(column, row), state.OccupantAt(column, row));
      if (state.OccupantAt(column, row) != NoStudent) {
        EXPECT_EQ(nextDay.seatGrid.At(column, row), state.seatGrid.At(column, row));
      }
    }
  }
  EXPECT_TRUE(report.students.empty());
  EXPECT_EQ(SeatingChartText(nextDay, RubyMode::WithoutRuby), chart);

  // Assembled once more the same day, the chart stays as it is.
  AssembleChart(state);
  EXPECT_EQ(SeatingChartText(state, RubyMode::WithoutRuby), chart);
}

// A student's seat is saved as the number of the desk: a desk that carries
// none (or none above 0) takes no student, and the name stays in hand. Names
// of nobody (a reserved number cut off its desk) go anywhere.
TEST(NameMoving, AStudentIsPutDownOnlyOnADeskWithASeatNumber) {
  struct Case {
    const char* desk;  // the second desk's text at assembly, emptied afterwards
    bool cut;          // emptied by Ctrl + click (otherwise by Delete)
    const char* seat;  // the seat the student then holds; nullptr: refused
  };
  const Case cases[] = {
      {"6", false, "6"},   {"06", false, "6"},  {"500", true, "500"}, {"0x1F", true, "31"},
      {"", false, nullptr}, {"0", false, nullptr}, {"-1", true, nullptr}, {"Teacher's pick", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "desk \"" << c.desk << "\"");
    AppState state = test::StateWithGrid({{"1", c.desk}});
    state.roster = {Student{"1", "A a", "A", "", "", "", "1"}};
    state.studentCount = 1;
    state.entryList.Resize(3, 2);
    state.entryList.Set(0, 1, "1");
    state.entryList.Set(1, 1, "1");
    state.entryList.Set(2, 1, "A a");
    AssembleChart(state);
    if (c.cut) {
      ClickDesk(state, 1, 0, true);
    } else {
      DeleteDesk(state, 1, 0);
    }
    ClickDesk(state, 0, 0, true);  // A in hand, after the desk's own text if it was cut
    const std::size_t inHand = state.moveQueue.size();
    state.moveQueue.push_front(state.moveQueue.back());  // A first
    state.moveQueue.pop_back();
    state.seatCurrentColumn = 1;
    test::ScriptedPlatform platform;
    PasteName(state, platform);
    if (c.seat) {
      EXPECT_TRUE(platform.messages.empty());
      EXPECT_EQ(state.seatGrid.At(1, 0), "A a");
      EXPECT_EQ(state.OccupantAt(1, 0), 0);
      EXPECT_EQ(state.entryList.At(1, 1), c.seat);
      EXPECT_EQ(state.roster[0].seat, c.seat);
      EXPECT_EQ(state.moveQueue.size(), inHand - 1);
    } else {
      EXPECT_EQ(platform.messages, std::vector<std::string>{messages::DeskHasNoSeatNumber()});
      EXPECT_EQ(state.seatGrid.At(1, 0), "");
      EXPECT_EQ(state.OccupantAt(1, 0), NoStudent);
      EXPECT_EQ(state.entryList.At(1, 1), "");
      ASSERT_EQ(state.moveQueue.size(), inHand);
      EXPECT_EQ(state.moveQueue.front().occupant, 0);
      if (inHand == 2) {  // the cut text, nobody's name, may go to that desk
        state.moveQueue.pop_front();
        EXPECT_EQ(PasteName(state), PasteOutcome::Pasted);
        EXPECT_EQ(state.seatGrid.At(1, 0), c.desk);
      }
    }
  }
}

// A desk's number belongs to the student put there: a student deleted from
// that desk (who sits nowhere) loses it, a student seated elsewhere keeps
// theirs; a list that shows other students is left alone.
TEST(NameMoving, TheDesksNumberIsTakenFromAStudentWhoSitsNowhere) {
  AppState state = CheckedClassOfThree();
  AssembleChart(state);
  DeleteDesk(state, 2, 0);        // 山田 removed from desk 3
  ClickDesk(state, 0, 0, true);   // 佐藤 off desk 1
  ClickDesk(state, 2, 0, false);  // … onto desk 3
  EXPECT_EQ(SeatColumn(state), (std::vector<std::string>{"", "3", "2"}));
  EXPECT_EQ(RosterSeats(state), (std::vector<std::string>{"", "3", "2"}));

  AppState otherList = CheckedClassOfThree();
  AssembleChart(otherList);
  otherList.entryList.Set(0, 2, "9");  // row 2 shows another student
  ClickDesk(otherList, 0, 0, true);
  ClickDesk(otherList, 0, 0, false);
  ClickDesk(otherList, 0, 0, true);
  EXPECT_EQ(otherList.entryList.At(1, 2), "1");
  EXPECT_EQ(otherList.roster[1].seat, "");
  EXPECT_FALSE(otherList.namesMovedUnsaved);
}

// Delete on a desk takes its student off the chart and, as cutting does,
// out of the list's seat column and the roster: the list saved then seats
// the student nowhere, as the grid shows. A desk without a student changes
// no list row.
TEST(NameMoving, DeletingANameEmptiesItsSeatInTheList) {
  AppState state = CheckedClassOfThree();
  AssembleChart(state);
  state.namesMovedUnsaved = false;
  DeleteDesk(state, 0, 1);  // desk 4: nobody sits there
  EXPECT_EQ(SeatColumn(state), (std::vector<std::string>{"3", "1", "2"}));
  EXPECT_FALSE(state.namesMovedUnsaved);
  DeleteDesk(state, 2, 0);  // 山田 off desk 3
  EXPECT_EQ(SeatColumn(state), (std::vector<std::string>{"", "1", "2"}));
  EXPECT_EQ(RosterSeats(state), (std::vector<std::string>{"", "1", "2"}));
  EXPECT_TRUE(state.namesMovedUnsaved);
  EXPECT_TRUE(HasUnsavedSeatEntries(state));

  test::TempFolder folder;
  ASSERT_TRUE(WriteNumberNameFile(state, folder / "BanName.csv"));
  AppState nextDay = test::StateWithGrid({{"1", "2", "3"}, {"4", "5", "500"}});
  ReadNumberNameFile(nextDay, folder / "BanName.csv", "BanName.csv");
  AssembleChart(nextDay);
  EXPECT_EQ(nextDay.OccupantAt(2, 0), NoStudent);
  EXPECT_EQ(nextDay.OccupantAt(0, 0), 1);
}

TEST(NameMoving, QuittingNamesTheStudentsInHand) {
  AppState state = CheckedClassOfThree();
  AssembleChart(state);
  test::ScriptedPlatform platform;
  EXPECT_TRUE(MayLeaveNamesInHand(state, platform));  // nothing in hand: nothing asked
  ClickDesk(state, 2, 1, true);                       // the reserved "500" is nobody's name
  EXPECT_TRUE(MayLeaveNamesInHand(state, platform));
  ClickDesk(state, 2, 0, true);
  ClickDesk(state, 1, 0, true);
  platform.yesNoAnswers = {false, true};
  EXPECT_FALSE(MayLeaveNamesInHand(state, platform));
  EXPECT_TRUE(MayLeaveNamesInHand(state, platform));
  const std::string question = Utf8(u8"次の生徒の名前は移動の途中で、どの机にも置かれていません。\n"
                                    u8"　1番　山田　太郎\n"
                                    u8"　3番　鈴木　一郎\n"
                                    u8"終了すると、この名前は座席表から消えます。終了しますか？");
  EXPECT_EQ(platform.questions, (std::vector<std::string>{question, question}));
}

TEST(NameMoving, QueuedNamesSurviveClearingAndANewAssembly) {
  AppState state = Classroom();
  AssembleChart(state);
  state.seatCurrentColumn = 0;
  state.seatCurrentRow = 0;
  CutName(state);
  ClearEntryList(state);
  ClearSeats(state);
  AssembleChart(state);
  ASSERT_EQ(state.moveQueue.size(), 1u);
  QueueIndicatorTick(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::BlinkOn);
  PasteName(state);
  ExpectDesks(state, {{0, 0, "B b", 1}});
}

TEST(NameMoving, ClicksOutsideTheGridDoNothing) {
  AppState state = Classroom();
  state.seatGrid.Set(5, 0, "hidden");
  state.seatCurrentColumn = 5;
  CutName(state);
  EXPECT_TRUE(state.moveQueue.empty());
  EXPECT_EQ(state.seatGrid.At(5, 0), "hidden");
}

TEST(QueueIndicator, BlinksRedAndNavyWhileNamesWait) {
  AppState state;
  QueueIndicatorTick(state);  // nothing waits
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Resting);
  EXPECT_EQ(state.blinkCounter, 0);
  QueueIndicatorMouseMove(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Resting);

  state.moveQueue.push_back({"X", NoStudent});
  QueueIndicatorMouseMove(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::BlinkOn);

  // From 997 over the wrap at 1000 the colours keep alternating.
  state.blinkCounter = 997;
  const DeskPanelColour expected[] = {DeskPanelColour::BlinkOff, DeskPanelColour::BlinkOn, DeskPanelColour::BlinkOff,
                                      DeskPanelColour::BlinkOn,  DeskPanelColour::BlinkOff, DeskPanelColour::BlinkOn};
  const int counters[] = {998, 999, 1000, 1, 2, 3};
  for (int tick = 0; tick < 6; ++tick) {
    QueueIndicatorTick(state);
    EXPECT_EQ(state.deskPanelColour, expected[tick]) << "tick " << tick;
    EXPECT_EQ(state.blinkCounter, counters[tick]) << "tick " << tick;
  }

  // The last name pasted: the colour stays until the mouse moves.
  state.moveQueue.clear();
  QueueIndicatorTick(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::BlinkOn);
  EXPECT_EQ(state.blinkCounter, 3);
  QueueIndicatorMouseMove(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Resting);
}

}  // namespace
}  // namespace kumoza
