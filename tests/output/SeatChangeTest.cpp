// One whole seat change through the commands, as the teacher does it: the
// expected files were built independently by
// tests/fixtures/make_seat_change_fixtures.py from the same roster, clock
// second and clicks.
#include <gtest/gtest.h>

#include "core/state/AppState.h"
#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatCheck.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
#include "core/formats/NumberNameFile.h"
#include "output/SeatingChart.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::TempFolder;

TEST(SeatChange, ThirtyEightStudentsFromRosterToBothCharts) {
  TempFolder folder;
  test::WriteFile(folder / "meibo.csv", test::Fixture("roster38.csv"));
  AppState state;
  ScriptedPlatform platform;

  // Load the roster and show it.
  platform.openAnswers = {folder / "meibo.csv"};
  OpenRoster(state, platform);
  ASSERT_EQ(state.studentCount, 38);
  EXPECT_TRUE(state.canShowRoster && state.canOutput && state.canChooseRuby);
  ShowRoster(state);
  ASSERT_EQ(state.entryList.rows, 39);
  EXPECT_EQ(state.entryList.At(2, 38), Cp932Literal(u8"山口　遥"));

  // Paste the 38 drawn numbers, copied from a desktop that ends lines with LF.
  std::string clipboard;
  for (int i = 0; i < 38; ++i) clipboard += std::to_string(i * 7 % 38 + 1) + "\n";
  platform.clipboard = clipboard;
  state.entryCurrentRow = 1;
  PasteSeatNumbers(state, platform);
  EXPECT_EQ(state.entryList.At(1, 2), "8");

  // Check, save the list and read it back after clearing it.
  CheckSeatNumbers(state, platform);
  ASSERT_TRUE(platform.messages.empty());
  EXPECT_TRUE(state.canAssemble && state.canSaveEntries);
  platform.saveAnswers = {folder / "BanName.csv"};
  SaveNumberNames(state, platform);
  EXPECT_TRUE(test::SameDocument(test::Fixture("BanName38.csv"), test::ReadFile(folder / "BanName.csv")));
  ClearEntryList(state);
  EXPECT_FALSE(state.canAssemble || state.canOutput);
  platform.openAnswers = {folder / "BanName.csv"};
  LoadNumberNames(state, platform);
  EXPECT_TRUE(state.canAssemble && state.canPaste);
  EXPECT_EQ(state.studentCount, 38);
  EXPECT_EQ(state.roster.size(), 38u);
  EXPECT_EQ(state.entryList.rows, 39);
  EXPECT_EQ(NumberNameFileText(state), test::Fixture("BanName38.csv"));

  // A 5 × 8 classroom with two reserved desks in the back corners, numbered.
  state.title = Cp932Literal(u8"３年２組　座席表（４月８日～）");
  state.seatGrid.Resize(5, 8);
  state.seatGrid.Set(0, 7, "500");
  state.seatGrid.Set(4, 7, "501");
  FixedClock clock(1700000000);
  NumberSeats(state, clock);

  AssembleChart(state);
  EXPECT_TRUE(state.canOutput);
  EXPECT_EQ(state.seatGrid.At(0, 7), "500");
  EXPECT_EQ(SeatedStudent(state, 0, 7), NoStudent);
  const std::string frontLeft = state.seatGrid.At(0, 0);
  const std::string nextToIt = state.seatGrid.At(1, 0);

  // Swap the first two desks of the front row by cutting and pasting.
  state.seatCurrentRow = 0;
  state.seatCurrentColumn = 0, CutName(state);
  state.seatCurrentColumn = 1, CutName(state);
  QueueIndicatorTick(state);
  EXPECT_EQ(state.deskPanelColour, DeskPanelColour::BlinkOn);
  state.seatCurrentColumn = 1, PasteName(state);
  state.seatCurrentColumn = 0, PasteName(state);
  EXPECT_EQ(state.seatGrid.At(0, 0), nextToIt);
  EXPECT_EQ(state.seatGrid.At(1, 0), frontLeft);
  EXPECT_TRUE(state.moveQueue.empty());

  // Both charts.
  platform.saveAnswers = {folder / "Zaseki.tex", folder / "ZasekiRuby.tex"};
  state.rubyMode = RubyMode::WithoutRuby;
  OutputSeatingChart(state, platform);
  state.rubyMode = RubyMode::WithRuby;
  OutputSeatingChart(state, platform);
  EXPECT_TRUE(platform.messages.empty());
  const std::string plain = test::ReadFile(folder / "Zaseki.tex");
  const std::string ruby = test::ReadFile(folder / "ZasekiRuby.tex");
  EXPECT_TRUE(test::SameDocument(test::Fixture("Zaseki38.tex"), plain));
  EXPECT_TRUE(test::SameDocument(test::Fixture("ZasekiRuby38.tex"), ruby));
  if (!test::PlatexAvailable()) GTEST_SKIP() << "platex is not installed; the charts were not typeset";
  EXPECT_TRUE(test::TypesetsWithPlatex(plain, "Zaseki38"));
  EXPECT_TRUE(test::TypesetsWithPlatex(ruby, "ZasekiRuby38"));
}

}  // namespace
}  // namespace kumoza
