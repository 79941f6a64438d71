#include <gtest/gtest.h>

#include <vector>

#include "core/state/AppState.h"
#include "core/state/Mascot.h"
#include "core/state/Random.h"

namespace kumoza {
namespace {

// Clock seconds whose draw (1 .. 50 shuffled, first element) is known.
constexpr std::int64_t PlainSecond = 1800000000;  // draws 5: neither rare frame
constexpr std::int64_t Draws41 = 1800000126;
constexpr std::int64_t Draws15 = 1800000005;
constexpr std::int64_t Draws45 = 1800000022;
constexpr std::int64_t Draws30 = 1800000027;

// The frames shown by the next `count` ticks.
std::vector<int> ShownFrames(AppState& state, Clock& clock, int count) {
  std::vector<int> shown;
  for (int i = 0; i < count; ++i) shown.push_back(MascotTick(state, clock));
  return shown;
}

TEST(Mascot, TheDrawTakesTheFirstOfFiftyShuffledNumbers) {
  struct Case {
    std::int64_t second;
    int first;
  };
  for (const Case& c : {Case{PlainSecond, 5}, Case{Draws41, 41}, Case{Draws15, 15}, Case{Draws45, 45},
                        Case{Draws30, 30}, Case{1800000001, 32}}) {
    SCOPED_TRACE(c.second);
    RandomGenerator generator;
    FixedClock clock(c.second);
    EXPECT_EQ(MascotRareDraw(generator, clock), c.first);
  }
}

TEST(Mascot, ShowsTheSixSecondCycleFromStart) {
  AppState state;
  FixedClock clock(PlainSecond);
  EXPECT_EQ(ShownFrames(state, clock, 13), (std::vector<int>{0, 0, 1, 0, 0, 2, 0, 0, 1, 0, 0, 2, 0}));
  EXPECT_EQ(state.mascotTick, 13);
}

TEST(Mascot, RareFramesComeFromTheClockSecond) {
  struct Case {
    std::int64_t second;
    std::vector<int> shown;  // ticks 1 .. 7 from start
  };
  const Case cases[] = {
      {Draws41, {0, 0, 1, 3, 0, 2, 0}},  // 41 at phase 2 gives frame 3; not divisible by 15
      {Draws15, {0, 0, 1, 0, 0, 2, 4}},  // divisible by 15 at phase 5 gives frame 4; not 41
      {Draws45, {0, 0, 1, 0, 0, 2, 4}},
      {Draws30, {0, 0, 1, 0, 0, 2, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.second);
    AppState state;
    FixedClock clock(c.second);
    EXPECT_EQ(ShownFrames(state, clock, 7), c.shown);
  }
}

TEST(Mascot, TheTickWrapsAtFourHundredAndSkipsPhasesFourAndFive) {
  AppState state;
  FixedClock clock(PlainSecond);
  ShownFrames(state, clock, 396);
  ASSERT_EQ(state.mascotTick, 396);

  // Ticks 396 .. 399 have phases 0 .. 3; tick 0 (phase 0) follows, not phase 4.
  std::vector<int> chosen;
  std::vector<int> ticks;
  for (int i = 0; i < 6; ++i) {
    MascotTick(state, clock);
    chosen.push_back(state.mascotFrame);
    ticks.push_back(state.mascotTick);
  }
  EXPECT_EQ(ticks, (std::vector<int>{397, 398, 399, 0, 1, 2}));
  EXPECT_EQ(chosen, (std::vector<int>{0, 1, 0, 0, 0, 1}));
}

TEST(Mascot, JumpPositionsStayInsideTheField) {
  struct Case {
    std::uint32_t r1, r2;
    MascotPosition expected;  // left, top
  };
  const Case cases[] = {
      {0, 0, {0, 0}},
      {100, 200, {72, 36}},             // top from the first number, left from the second
      {1127, 1602, {576, 405}},         // 405 + 36 and 576 + 36 still fit
      {1128, 1603, {577, 406}},         // touching the bottom and right edges exactly
      {1131, 1606, {577, 406}},         // 407 and 578 are clamped
      {1226, 1701, {577, 406}},         // the largest raw positions, 441 and 612
      {1227, 1702, {0, 0}},             // the ranges wrap
      {2147483647, 2147483647, {167, 186}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.r1 << ", " << c.r2);
    const MascotPosition position = MascotJump(c.r1, c.r2);
    EXPECT_EQ(position.left, c.expected.left);
    EXPECT_EQ(position.top, c.expected.top);
  }
}

}  // namespace
}  // namespace kumoza
