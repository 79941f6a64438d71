/*
 * Checks how an assembly turns the numbers on a seat grid into student names, and how names are
 * then carried between desks. Each test works on its own AppState: a desk holds a text and an
 * occupant, which is a roster index or NoStudent, and cut names wait in moveQueue with both.
 * Cutting and pasting act on the desk given by seatCurrentColumn and seatCurrentRow, so the tests
 * choose it before the call. The panel colour that signals a waiting queue is followed tick by
 * tick at the end.
 */
#include <gtest/gtest.h>

#include "core/AppState.h"
#include "core/Assembly.h"
#include "core/EntryList.h"
#include "core/SeatNumbering.h"
#include "core/Sjis.h"

namespace kumoza {
namespace {

Seito WithSeat(const char* fullName, const char* surname, const char* seat) {
  return Seito{"", fullName, surname, "", "", "", seat};
}

// A 3 × 2 grid: row 0 "1", "500", "05"; row 1 "2", a typed name, empty.
AppState Classroom() {
  AppState state;
  state.seatGrid.Resize(3, 2);
  // Indexed by row first, while Set and At take the column first.
  const char* texts[2][3] = {{"1", "500", "05"}, {"2", "Teacher's pick", ""}};
  for (int row = 0; row < 2; ++row) {
    for (int column = 0; column < 3; ++column) state.seatGrid.Set(column, row, texts[row][column]);
  }
  // The roster order fixes the occupant numbers the tests expect: A is 0, B 1, C 2 and D 3. The
  // blank record at the end is not counted in studentCount.
  state.roster = {WithSeat("A a", "A", "2"), WithSeat("B b", "B", "1"), WithSeat("C c", "C", "5"),
                  WithSeat("D d", "D", "05"), Seito{}};
  state.studentCount = 4;
  return state;
}

struct Desk {
  int column, row;
  const char* text;
  std::int32_t occupant;
};

// Looks only at the desks listed; the trace names the desk, since a failure is reported from here
// and not from the test's own line.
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

TEST(Assembly, SurnameOnlyShowsSurnamesWithTheSameOccupants) {
  AppState state = Classroom();
  state.namingMode = NamingMode::SurnameOnly;
  AssembleChart(state);
  ExpectDesks(state, {{0, 0, "B", 1}, {2, 0, "C", 2}, {0, 1, "A", 0}});
}

TEST(Assembly, TheLastOfTwoStudentsWithOneSeatWins) {
  AppState state = Classroom();
  // D now shares seat 1 with B, and the later roster index, 3, is the one left on the desk.
  state.roster[3].seat = "1";
  AssembleChart(state);
  ExpectDesks(state, {{0, 0, "D d", 3}});
}

TEST(Assembly, SecondAssemblyKeepsTheNamesOnTheChart) {
  AppState state = Classroom();
  AssembleChart(state);
  // The desk C leaves is blank and no longer shows its number, so the second assembly does not put
  // C back there; C stays at the new desk with index 2.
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
  // The desk still stores occupant 2, while the valid indices are now 0 and 1.
  EXPECT_EQ(SeatedStudent(state, 2, 0), NoStudent);
  EXPECT_EQ(SeatedStudent(state, 0, 0), 1);
  // studentCount larger than the roster: only records that exist are used.
  state.studentCount = 3;
  EXPECT_EQ(SeatedStudent(state, 2, 0), NoStudent);
  state.seatCurrentColumn = 2;
  state.seatCurrentRow = 0;
  CutName(state);
  // The name is still cut, but the queue gets NoStudent in place of the stale index.
  ASSERT_EQ(state.moveQueue.size(), 1u);
  EXPECT_EQ(state.moveQueue.front().occupant, NoStudent);
  AssembleChart(state);
  EXPECT_EQ(state.OccupantAt(2, 0), NoStudent);
}

TEST(NameMoving, NamesArePastedInTheOrderTheyWereCut) {
  AppState state = Classroom();
  AssembleChart(state);
  auto at = [&](int column, int row) {
    state.seatCurrentColumn = column;
    state.seatCurrentRow = row;
  };
  // The queue is first in, first out: B, C and 500 go in, then come out at 2,1, at 1,0 and at 0,0.
  // Cutting an empty desk adds nothing, and a paste refused by a desk with a name leaves the queue
  // as it was.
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
  // The first tick raises blinkCounter from 0 to 1, and odd counts show red.
  QueueIndicatorTick(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Red);
  PasteName(state);
  ExpectDesks(state, {{0, 0, "B b", 1}});
}

TEST(NameMoving, ClicksOutsideTheGridDoNothing) {
  AppState state = Classroom();
  // The grid keeps texts beyond its 3 columns, so a cut at column 5 would find a name if it did
  // not check the size.
  state.seatGrid.Set(5, 0, "hidden");
  state.seatCurrentColumn = 5;
  CutName(state);
  EXPECT_TRUE(state.moveQueue.empty());
  EXPECT_EQ(state.seatGrid.At(5, 0), "hidden");
}

TEST(QueueIndicator, BlinksRedAndNavyWhileNamesWait) {
  AppState state;
  QueueIndicatorTick(state);  // nothing waits
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Blue);
  EXPECT_EQ(state.blinkCounter, 0);
  QueueIndicatorMouseMove(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Blue);

  state.moveQueue.push_back({"X", NoStudent});
  QueueIndicatorMouseMove(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Red);

  // From 997 over the wrap at 1000 the colours keep alternating.
  state.blinkCounter = 997;
  // Odd counts are red and even ones navy. The counter goes from 1000 to 1, not to 0, as two even
  // counts in a row would show navy twice.
  const DeskPanelColour expected[] = {DeskPanelColour::Navy, DeskPanelColour::Red, DeskPanelColour::Navy,
                                      DeskPanelColour::Red,  DeskPanelColour::Navy, DeskPanelColour::Red};
  const int counters[] = {998, 999, 1000, 1, 2, 3};
  for (int tick = 0; tick < 6; ++tick) {
    QueueIndicatorTick(state);
    EXPECT_EQ(state.deskPanelColour, expected[tick]) << "tick " << tick;
    EXPECT_EQ(state.blinkCounter, counters[tick]) << "tick " << tick;
  }

  // The last name pasted: the colour stays until the mouse moves.
  state.moveQueue.clear();
  QueueIndicatorTick(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Red);
  EXPECT_EQ(state.blinkCounter, 3);
  QueueIndicatorMouseMove(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::Blue);
}

}  // namespace
}  // namespace kumoza
