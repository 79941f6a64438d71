#include <gtest/gtest.h>

#include "core/state/AppState.h"
#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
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
  AssembleChart(state);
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
  AssembleChart(state);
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
