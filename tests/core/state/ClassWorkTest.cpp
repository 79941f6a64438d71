#include <gtest/gtest.h>

#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/GridEditing.h"
#include "core/state/ClassWork.h"
#include "support/States.h"

namespace kumoza {
namespace {

// Two students with their numbers entered in a 2 × 2 room.
AppState Entered() {
  AppState state = test::StateWithGrid({{"1", "2"}, {"3", "500"}});
  state.roster = {Student{"1", "A", "", "", "", "", "2"}, Student{"2", "B", "", "", "", "", "1"}};
  state.studentCount = 2;
  state.entryList.Resize(3, 3);
  state.entryList.Set(1, 1, "2");
  state.entryList.Set(1, 2, "1");
  state.canAssemble = true;
  return state;
}

TEST(ClassWork, GoingBackTakesBackTheStepAndNothingElse) {
  AppState state = Entered();
  const ClassWork before = state;
  // One step: an assembly, a name in hand, a cleared list, a new title.
  AssembleChart(state);
  state.seatCurrentColumn = 1;
  state.seatCurrentRow = 0;
  CutName(state);
  state.entryCurrentRow = 2;
  ClearEntryList(state);
  state.title = "new";
  const ClassWork after = state;
  ASSERT_TRUE(WorkChanged(before, after));

  // Outside the steps: the settings page grows the grid, the view and the timers move on.
  ChangeColumns(state, 3);
  FitSeatGridToSettings(state);
  state.seatCurrentColumn = 2;
  state.blinkCounter = 7;

  ApplyChange(state, after, before);
  EXPECT_EQ(state.title, before.title);
  EXPECT_TRUE(state.moveQueue.empty());
  EXPECT_EQ(state.OccupantAt(1, 0), NoStudent);
  EXPECT_EQ(state.seatGrid.At(1, 0), "2");
  EXPECT_EQ(state.entryList.rows, 3);
  EXPECT_EQ(state.entryList.At(1, 2), "1");
  EXPECT_TRUE(state.canAssemble);
  EXPECT_FALSE(state.canOutput);
  EXPECT_EQ(state.seatGrid.columns, 3);  // the step did not size the grid
  EXPECT_EQ(state.columns, 3);
  EXPECT_EQ(state.seatCurrentColumn, 2);
  EXPECT_EQ(state.blinkCounter, 7);
  EXPECT_EQ(state.entryCurrentRow, 2);

  ApplyChange(state, before, after);  // and forth again
  EXPECT_EQ(state.moveQueue, after.moveQueue);
  EXPECT_EQ(state.entryList.rows, 2);
  EXPECT_EQ(state.entryCurrentRow, 1);  // kept inside the list
  EXPECT_EQ(state.seatOccupant, after.seatOccupant);
  EXPECT_EQ(state.seatGrid.columns, 3);
}

TEST(ClassWork, OnlyWhetherEntriesAreSavedIsNoChange) {
  AppState state = Entered();
  const ClassWork start = state;
  EditEntryCell(state, 1, 1, "7");
  const ClassWork typed = state;
  EXPECT_TRUE(WorkChanged(start, typed));
  state.seatEntriesUnsaved = false;  // as a save leaves it
  EXPECT_FALSE(WorkChanged(typed, ClassWork(state)));
  EXPECT_FALSE(WorkChanged(start, start));

  // Taking the typing back leaves nothing unsaved; doing it again does.
  ApplyChange(state, typed, start);
  EXPECT_FALSE(state.seatEntriesUnsaved);
  ApplyChange(state, start, typed);
  EXPECT_TRUE(HasUnsavedSeatEntries(state));
}

TEST(ClassWork, EveryPartFollowsItsStep) {
  AppState state;
  const ClassWork from = state;
  ClassWork to = Entered();
  to.title = "t";
  to.columns = 2;
  to.rows = 2;
  to.totalDesks = 3;
  to.seatOccupant[1][0] = 0;
  to.duplicateReport = {"x"};
  to.moveQueue = {MovedName{"A", 0}};
  to.canShowRoster = to.canOutput = to.canCheck = to.canShowDuplicates = true;
  to.canSaveEntries = to.canPaste = to.canChooseRuby = to.seatEntriesUnsaved = true;
  ApplyChange(state, from, to);
  EXPECT_EQ(ClassWork(state), to);
  ApplyChange(state, to, from);
  EXPECT_EQ(ClassWork(state), from);
}

}  // namespace
}  // namespace kumoza
