#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/state/AppState.h"
#include "core/state/Random.h"
#include "core/commands/SeatNumbering.h"

namespace kumoza {
namespace {

// The desks of the current grid, column by column.
std::vector<std::string> ColumnMajor(const AppState& state) {
  std::vector<std::string> texts;
  for (int c = 0; c < state.seatGrid.columns; ++c) {
    for (int r = 0; r < state.seatGrid.rows; ++r) texts.push_back(state.seatGrid.At(c, r));
  }
  return texts;
}

TEST(Random, ReproducesTheGeneratorSequence) {
  RandomGenerator generator;
  SeedRandom(generator, 1);  // the first value after seeding is the second of the sequence
  std::vector<int> drawn;
  for (int i = 0; i < 5; ++i) drawn.push_back(DrawRandom(generator));
  EXPECT_EQ(drawn, (std::vector<int>{130, 10982, 1090, 11656, 7117}));
}

TEST(Random, ShuffleDrawsOncePerPositionFromOne) {
  RandomGenerator generator;
  std::vector<std::int32_t> none;
  SeedRandom(generator, 5);
  std::uint32_t before = generator.state;
  ShuffleRange(generator, none);
  std::vector<std::int32_t> one{9};
  ShuffleRange(generator, one);
  EXPECT_EQ(generator.state, before);  // n = 0 and n = 1 draw nothing
  EXPECT_EQ(one, std::vector<std::int32_t>{9});

  std::vector<std::int32_t> four{1, 2, 3, 4};
  SeedRandom(generator, 0);
  ShuffleRange(generator, four);
  EXPECT_EQ(four, (std::vector<std::int32_t>{2, 3, 4, 1}));
}

TEST(NumberSeats, TheClockSecondFixesTheArrangement) {
  AppState state;
  FixedClock clock(1700000000);
  NumberSeats(state, clock);
  std::vector<std::string> expected;
  for (int n : {23, 20, 17, 2, 24, 33, 34, 6, 9, 26, 8, 31, 21, 11, 1, 13, 16, 30, 25, 4, 19, 27, 15, 18, 3, 5, 32,
                10, 7, 12, 28, 22, 29, 35, 14}) {
    expected.push_back(std::to_string(n));
  }
  EXPECT_EQ(ColumnMajor(state), expected);

  // Clearing and numbering again in the same second gives the same arrangement.
  ClearSeats(state);
  NumberSeats(state, clock);
  EXPECT_EQ(ColumnMajor(state), expected);
}

TEST(NumberSeats, OccupiedDesksKeepTheirTextsAndFreeDesksAreMetColumnByColumn) {
  AppState state;
  state.seatGrid.Resize(2, 2);
  state.seatGrid.Set(1, 0, "500");
  FixedClock clock(12345);  // shuffles 1, 2, 3 into 2, 3, 1
  NumberSeats(state, clock);
  EXPECT_EQ(state.seatGrid.At(0, 0), "2");
  EXPECT_EQ(state.seatGrid.At(0, 1), "3");
  EXPECT_EQ(state.seatGrid.At(1, 1), "1");
  EXPECT_EQ(state.seatGrid.At(1, 0), "500");
}

TEST(NumberSeats, ReservedAndBlankDesksAreNotFree) {
  AppState state;
  state.seatGrid.Resize(5, 8);
  state.seatGrid.Set(0, 0, "500");
  state.seatGrid.Set(4, 7, "501");
  state.seatGrid.Set(2, 3, " ");
  state.seatGrid.Set(6, 0, "hidden");  // outside the current size
  SystemClock clock;
  NumberSeats(state, clock);
  std::vector<int> numbers;
  for (const auto& text : ColumnMajor(state)) {
    if (text != "500" && text != "501" && text != " ") numbers.push_back(std::stoi(text));
  }
  std::sort(numbers.begin(), numbers.end());
  std::vector<int> oneTo37(37);
  for (int i = 0; i < 37; ++i) oneTo37[i] = i + 1;
  EXPECT_EQ(numbers, oneTo37);
  EXPECT_EQ(state.seatGrid.At(2, 3), " ");
  EXPECT_EQ(state.seatGrid.At(6, 0), "");  // the numbering is for the current grid
  EXPECT_EQ(state.seatGrid.At(5, 0), "");
}

// Desks hidden by a smaller grid hold an older numbering or seating: a
// numbering of the current grid forgets them, texts and students, so that
// growing the grid again shows them empty; a press that numbers no desk
// leaves them. A desk that takes a number seats nobody.
TEST(NumberSeats, ANumberingForgetsTheDesksOutsideTheGrid) {
  struct Case {
    const char* what;
    std::string visibleDesk;  // the text of desk (0, 0) before the press
    bool forgotten;
  };
  const Case cases[] = {{"a free desk numbered", "", true}, {"every desk occupied", "7", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppState state;
    state.seatGrid.Resize(1, 1);
    state.seatGrid.Set(0, 0, c.visibleDesk);
    state.SetOccupant(0, 0, 3);  // a student whose name was typed away
    state.seatGrid.Set(0, 1, "31");
    state.seatGrid.Set(3, 0, "A");
    state.SetOccupant(3, 0, 2);
    state.SetOccupant(99, 99, 1);
    FixedClock clock(1);
    NumberSeats(state, clock);

    EXPECT_EQ(state.seatGrid.At(0, 0), c.forgotten ? "1" : c.visibleDesk);
    EXPECT_EQ(state.OccupantAt(0, 0), c.forgotten ? NoStudent : 3);
    state.seatGrid.Resize(4, 2);
    EXPECT_EQ(state.seatGrid.At(0, 1), c.forgotten ? "" : "31");
    EXPECT_EQ(state.seatGrid.At(3, 0), c.forgotten ? "" : "A");
    EXPECT_EQ(state.OccupantAt(3, 0), c.forgotten ? NoStudent : 2);
    EXPECT_EQ(state.OccupantAt(99, 99), c.forgotten ? NoStudent : 1);
  }
}

TEST(NumberSeats, AFullGridChangesNothingButTheGeneratorIsSeeded) {
  AppState state;
  state.seatGrid.Resize(1, 1);
  state.seatGrid.Set(0, 0, "9");
  FixedClock clock(77);
  NumberSeats(state, clock);
  EXPECT_EQ(state.seatGrid.At(0, 0), "9");
  RandomGenerator expected;
  SeedRandom(expected, 77);
  EXPECT_EQ(state.random.state, expected.state);

  // Only a desk emptied since is numbered, counted from 1 again.
  state.seatGrid.Resize(2, 1);
  NumberSeats(state, clock);
  EXPECT_EQ(state.seatGrid.At(1, 0), "1");
}

TEST(ClearSeats, EmptiesTheWholeGridHiddenDesksTooAndDisablesTheChart) {
  AppState state;
  state.seatGrid.Resize(3, 3);
  for (int c = 0; c < 5; ++c) {
    for (int r = 0; r < 5; ++r) {
      state.seatGrid.Set(c, r, "x");
      state.SetOccupant(c, r, 4);
    }
  }
  state.canAssemble = state.canOutput = state.canCheck = true;
  state.moveQueue.push_back(MovedName{"name", 2});
  ClearSeats(state);

  EXPECT_EQ(state.seatGrid.At(2, 2), "");
  EXPECT_EQ(state.OccupantAt(2, 2), NoStudent);
  EXPECT_EQ(state.seatGrid.At(3, 0), "");
  EXPECT_EQ(state.seatGrid.At(0, 3), "");
  EXPECT_EQ(state.OccupantAt(3, 3), NoStudent);
  EXPECT_FALSE(state.canAssemble);
  EXPECT_FALSE(state.canOutput);
  EXPECT_TRUE(state.canCheck);
  EXPECT_EQ(state.moveQueue.size(), 1u);

  state.seatGrid.Resize(5, 5);  // hidden desks come back empty: no old number or student returns
  EXPECT_EQ(state.seatGrid.At(4, 4), "");
  EXPECT_EQ(state.OccupantAt(4, 4), NoStudent);
}

}  // namespace
}  // namespace kumoza
