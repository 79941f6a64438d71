#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/state/Random.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
#include "support/ScriptedPlatform.h"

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

TEST(DeskShortage, MoreStudentsThanDesksOrThanLotteryDesks) {
  const std::string tooFew = Utf8(u8"生徒 36 人に机 35 個：机が 1 個足りません。「初期設定」で列数か行数を増やしてください。");
  const std::string twoOver =
      Utf8(u8"生徒 38 人に、くじで決まる机 36 個（500 以上の番号の机 4 個は、くじに入りません）："
           u8"2 人の席は、500 以上の番号の机に決めておく必要があります。"
           u8"そうでないときは、「初期設定」で列数か行数を増やすか、要らない 500 以上の番号を消してください。");
  struct Case {
    const char* what;
    int columns, rows, students;
    std::vector<std::string> reserved;  // texts of the first desks of row 0
    std::string expected;
  };
  const Case cases[] = {
      {"one desk short", 5, 7, 36, {}, tooFew},
      {"one desk short, reserved desks too", 5, 7, 36, {"500", "600"}, tooFew},
      {"every student has a desk", 5, 7, 35, {}, ""},
      {"four reserved desks, two students over", 5, 8, 38, {"500", "501", "600", "601"}, twoOver},
      {"two reserved desks, room for all", 5, 8, 38, {"500", "501"}, ""},
      {"not reserved: 499, a name, blanks", 2, 2, 4, {"499", "x", " "}, ""},
      {"a reserved number with a sign or in hex", 2, 2, 3, {"+500", "$1F4"}, messages::LotteryDesksTooFew(3, 2, 2)},
      {"no roster", 1, 1, 0, {"500"}, ""},
      {"the largest classroom, one over", 12, 12, 145, {}, messages::DesksTooFew(145, 144)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AppState state;
    state.studentCount = c.students;
    for (std::size_t k = 0; k < c.reserved.size(); ++k) state.seatGrid.Set(static_cast<int>(k), 0, c.reserved[k]);
    state.seatGrid.Set(c.columns, 0, "500");  // beside the grid: no desk of it
    EXPECT_EQ(DeskShortage(state, c.columns, c.rows), c.expected);
  }
}

TEST(NumberSeats, TellsWhenTheRosterHasMoreStudentsAndNumbersAllTheSame) {
  AppState state;  // 5 × 7
  state.studentCount = 36;
  test::ScriptedPlatform platform;
  FixedClock clock(1);
  NumberSeats(state, clock, platform);
  EXPECT_EQ(platform.messages, std::vector<std::string>{messages::DesksTooFew(36, 35)});
  EXPECT_FALSE(state.seatGrid.At(4, 6).empty());  // numbered all the same

  // The grid numbered is the one counted: 6 × 7 has room.
  state.seatGrid.Resize(6, 7);
  NumberSeats(state, clock, platform);
  EXPECT_EQ(platform.messages.size(), 1u);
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
