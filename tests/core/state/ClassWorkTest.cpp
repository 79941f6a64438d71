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

// One change for every part of the class data, each to that part alone.
struct PartChange {
  const char* part;
  void (*change)(ClassWork&);
  bool tableSize = false;  // a table's size is kept apart from its shared texts
};
const PartChange kPartChanges[] = {
    {"title", [](ClassWork& w) { w.title = "t"; }},
    {"columns", [](ClassWork& w) { w.columns = 9; }},
    {"rows", [](ClassWork& w) { w.rows = 9; }},
    {"totalDesks", [](ClassWork& w) { w.totalDesks = 80; }},
    {"seatGrid texts", [](ClassWork& w) { w.seatGrid.Set(1, 1, "77"); }},
    {"seatGrid size", [](ClassWork& w) { w.seatGrid.Resize(4, 1); }, true},
    {"seatOccupant", [](ClassWork& w) { w.seatOccupant[99][99] = 5; }},
    {"entryList texts", [](ClassWork& w) { w.entryList.Set(2, 1, "x"); }},
    {"entryList size", [](ClassWork& w) { w.entryList.Resize(3, 9); }, true},
    {"roster", [](ClassWork& w) { w.roster[1].kanaGivenName = "k"; }},
    {"studentCount", [](ClassWork& w) { w.studentCount = 3; }},
    {"duplicateReport", [](ClassWork& w) { w.duplicateReport.push_back("d"); }},
    {"moveQueue", [](ClassWork& w) { w.moveQueue.push_back(MovedName{"A", 0}); }},
    {"canShowRoster", [](ClassWork& w) { w.canShowRoster = true; }},
    {"canAssemble", [](ClassWork& w) { w.canAssemble = false; }},
    {"canOutput", [](ClassWork& w) { w.canOutput = true; }},
    {"canCheck", [](ClassWork& w) { w.canCheck = true; }},
    {"canShowDuplicates", [](ClassWork& w) { w.canShowDuplicates = true; }},
    {"canSaveEntries", [](ClassWork& w) { w.canSaveEntries = true; }},
    {"canPaste", [](ClassWork& w) { w.canPaste = true; }},
    {"canChooseRuby", [](ClassWork& w) { w.canChooseRuby = true; }},
};
// Every part, the sizes of the two tables apart, but whether entries are
// unsaved (no change of its own).
static_assert(std::size(kPartChanges) == std::tuple_size_v<work_parts::All> + 2 - 1);

// A snapshot taken after one part changed sees the change, copies that part
// alone (the others are the last snapshot's), and going back and forth
// between the two gives each state again exactly.
TEST(WorkSnapshot, EachPartChangedAloneIsSeenKeptAndTakenBack) {
  for (const PartChange& change : kPartChanges) {
    SCOPED_TRACE(change.part);
    AppState state = Entered();
    const WorkSnapshot before(state);
    const ClassWork was = state;
    change.change(state);
    const ClassWork changed = state;
    ASSERT_FALSE(changed == was);
    const WorkSnapshot after = before.Follow(state);
    EXPECT_TRUE(after.ChangedFrom(before));
    EXPECT_TRUE(WorkChanged(was, changed));
    EXPECT_EQ(after.Work(), changed);
    // Numbers and flags are held by value: equal ones count as shared.
    const int parts = before.PartsSharedWith(before);
    EXPECT_EQ(after.PartsSharedWith(before), change.tableSize ? parts : parts - 1);

    ApplyChange(state, after, before);
    EXPECT_EQ(ClassWork(state), was);
    ApplyChange(state, before, after);
    EXPECT_EQ(ClassWork(state), changed);
  }
}

TEST(WorkSnapshot, NothingChangedSharesEveryPartAndWhetherSavedAloneIsNoChange) {
  AppState state = Entered();
  const WorkSnapshot first(state);
  const WorkSnapshot same = first.Follow(state);
  EXPECT_FALSE(same.ChangedFrom(first));
  EXPECT_EQ(same.PartsSharedWith(first), first.PartsSharedWith(first));
  // A copy equal to the last one is shared, not kept twice, even when made anew.
  const WorkSnapshot apart(state);
  EXPECT_FALSE(apart.ChangedFrom(first));
  EXPECT_LT(apart.PartsSharedWith(first), first.PartsSharedWith(first));
  EXPECT_EQ(first.Follow(state, &apart).PartsSharedWith(first), first.PartsSharedWith(first));

  state.seatEntriesUnsaved = true;
  const WorkSnapshot unsaved = first.Follow(state);
  EXPECT_FALSE(unsaved.ChangedFrom(first));
  EXPECT_TRUE(unsaved.Work().seatEntriesUnsaved);
}

// The settings page's grid size enters the last snapshot without a step:
// undoing a step taken before keeps it.
TEST(WorkSnapshot, TheGridSizeIsTakenInWithoutAStep) {
  AppState state = Entered();
  const WorkSnapshot before(state);
  state.seatGrid.Set(0, 0, "9");
  const WorkSnapshot after = before.Follow(state);  // one step: a desk typed into
  WorkSnapshot recorded = after;
  ChangeColumns(state, 3);
  FitSeatGridToSettings(state);
  recorded.TakeGridSize(state);
  EXPECT_FALSE(recorded.Follow(state).ChangedFrom(recorded));
  EXPECT_EQ(recorded.Work().seatGrid.columns, 3);
  ApplyChange(state, after, before);
  EXPECT_EQ(state.seatGrid.At(0, 0), "1");
  EXPECT_EQ(state.seatGrid.columns, 3);
  EXPECT_EQ(state.columns, 3);
}

}  // namespace
}  // namespace kumoza
