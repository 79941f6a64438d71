#include <gtest/gtest.h>

#include "core/Assembly.h"
#include "core/EntryList.h"
#include "core/WorkSnapshot.h"
#include "support/States.h"

namespace kumoza {
namespace {

TEST(WorkSnapshot, RestoresTheClassDataAndLeavesTheViewAlone) {
  AppState state = test::StateWithGrid({{"1", "2"}, {"3", "500"}});
  state.roster = {Seito{"1", "A", "", "", "", "", "2"}, Seito{"2", "B", "", "", "", "", "1"}};
  state.studentCount = 2;
  state.entryList.Resize(3, 3);
  state.entryList.Set(1, 2, "1");
  state.canAssemble = true;
  const WorkSnapshot before = TakeSnapshot(state);

  // An assembly, a name in hand, a cleared list, a new title and size.
  AssembleChart(state);
  state.seatCurrentColumn = 1;
  state.seatCurrentRow = 0;
  CutName(state);
  state.entryCurrentRow = 2;
  ClearEntryList(state);
  state.title = "new";
  state.seatGrid.Resize(1, 1);
  state.tableWidth = 300;
  state.blinkCounter = 7;
  state.workingFolder = "/somewhere";
  ASSERT_NE(TakeSnapshot(state), before);

  RestoreSnapshot(state, before);
  EXPECT_EQ(TakeSnapshot(state), before);
  EXPECT_TRUE(state.moveQueue.empty());
  EXPECT_EQ(state.OccupantAt(1, 0), NoStudent);
  EXPECT_EQ(state.seatGrid.At(1, 0), "2");
  EXPECT_EQ(state.entryList.At(1, 2), "1");
  EXPECT_TRUE(state.canAssemble);
  EXPECT_FALSE(state.canOutput);
  // What only the view and the timers own stays as it is now.
  EXPECT_EQ(state.tableWidth, 300);
  EXPECT_EQ(state.blinkCounter, 7);
  EXPECT_EQ(state.workingFolder, "/somewhere");

  // Current cells stay inside a restored smaller grid and list.
  AppState big = state;
  big.seatGrid.Resize(5, 5);
  big.seatCurrentColumn = big.seatCurrentRow = 4;
  big.entryList.Resize(3, 9);
  big.entryCurrentRow = 8;
  RestoreSnapshot(big, before);
  EXPECT_EQ(big.seatCurrentColumn, 1);
  EXPECT_EQ(big.seatCurrentRow, 1);
  EXPECT_EQ(big.entryCurrentRow, 2);
}

}  // namespace
}  // namespace kumoza
