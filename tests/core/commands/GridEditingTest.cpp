/*
 * Checks the commands that edit the seat grid and the entry list, each on an AppState of the
 * test's own. Cells are addressed column first, then row, and row 0 of the entry list is its
 * heading. Cells hold CP932, while the checks of typed text take UTF-8. A changed setting reaches
 * the seat grid only through FitSeatGridToSettings.
 */
#include <gtest/gtest.h>

#include "core/state/AppState.h"
#include "core/commands/GridEditing.h"

namespace kumoza {
namespace {

// The text and the occupant of a desk are stored apart, so both must be cleared, and the
// neighbouring desk must keep both.
TEST(GridEditing, DeleteDeskEmptiesTheDeskAndFreesItButNoOtherDesk) {
  AppState state;
  state.seatGrid.Set(1, 2, Cp932Literal(u8"山田　太郎"));
  state.SetOccupant(1, 2, 4);
  state.seatGrid.Set(2, 2, "7");
  state.SetOccupant(2, 2, 5);

  DeleteDesk(state, 1, 2);

  EXPECT_EQ(state.seatGrid.At(1, 2), "");
  EXPECT_EQ(state.OccupantAt(1, 2), NoStudent);
  EXPECT_EQ(state.seatGrid.At(2, 2), "7");
  EXPECT_EQ(state.OccupantAt(2, 2), 5);

  DeleteDesk(state, 1, 2);  // an empty desk stays empty
  EXPECT_EQ(state.seatGrid.At(1, 2), "");
}

// Column 1 holds the seat. Row 0 is passed as well, and its heading must survive.
TEST(GridEditing, DeleteEntrySeatEmptiesOnlyTheSeatCellAndNeverTheHeader) {
  AppState state;
  state.entryList.Resize(3, 3);
  state.entryList.Set(0, 1, "1");
  state.entryList.Set(1, 1, "12");
  state.entryList.Set(2, 1, Cp932Literal(u8"山田　太郎"));
  state.entryList.Set(1, 2, "5");

  DeleteEntrySeat(state, 1);
  DeleteEntrySeat(state, 0);

  EXPECT_EQ(state.entryList.At(0, 1), "1");
  EXPECT_EQ(state.entryList.At(1, 1), "");
  EXPECT_EQ(state.entryList.At(2, 1), Cp932Literal(u8"山田　太郎"));
  EXPECT_EQ(state.entryList.At(1, 2), "5");
  EXPECT_EQ(state.entryList.At(1, 0), Cp932Literal(u8"席"));
}

TEST(GridEditing, EnterMovesTheCurrentRowDownButNotPastTheLastRow) {
  AppState state;
  state.entryList.Resize(3, 4);  // header and three students
  state.entryCurrentColumn = 2;
  std::vector<int> seen;
  // The current row starts at 1 and the last row is 3, so four presses give 2, 3, 3, 3.
  for (int press = 0; press < 4; ++press) {
    MoveEntryRowDown(state);
    seen.push_back(state.entryCurrentRow);
  }
  EXPECT_EQ(seen, (std::vector<int>{2, 3, 3, 3}));
  EXPECT_EQ(state.entryCurrentColumn, 2);

  AppState fresh;  // header and one empty row: nowhere to go
  MoveEntryRowDown(fresh);
  EXPECT_EQ(fresh.entryCurrentRow, 1);
}

TEST(GridEditing, SettingsChangeTheTotalAtOnceAndTheSeatGridOnlyWhenFitted) {
  AppState state;
  ChangeColumns(state, 6);
  ChangeRows(state, 8);
  EXPECT_EQ(state.totalDesks, 48);
  EXPECT_EQ(state.seatGrid.columns, 5);
  EXPECT_EQ(state.seatGrid.rows, 7);

  FitSeatGridToSettings(state);
  EXPECT_EQ(state.seatGrid.columns, 6);
  EXPECT_EQ(state.seatGrid.rows, 8);
}

TEST(GridEditing, ShrinkingTheSeatGridHidesDesksThatComeBackWithTheirTexts) {
  AppState state;
  // This is the last desk of the 5 × 7 grid. With six rows only rows 0 to 5 remain, so the text
  // comes back only if shrinking keeps the cells outside the grid.
  state.seatGrid.Set(4, 6, "35");
  ChangeRows(state, 6);
  FitSeatGridToSettings(state);
  EXPECT_EQ(state.seatGrid.rows, 6);

  ChangeRows(state, 7);
  FitSeatGridToSettings(state);
  EXPECT_EQ(state.seatGrid.At(4, 6), "35");
}

// What a text typed into a cell is refused for. Every desk and entry cell is
// stored in CP932; the entry list's file also cannot hold a comma.
TEST(GridEditing, TypedTextsAreRefusedForACommaInTheEntryListOrACharacterCp932Lacks) {
  // Both checks see the same text. With both troubles present the entry list reports the comma
  // first, while a desk accepts commas and so reports the character.
  struct Case {
    const char* what;
    std::u8string typed;
    TypedTextRefusal desk;
    TypedTextRefusal entryCell;
  };
  const Case cases[] = {
      {"empty", u8"", TypedTextRefusal::None, TypedTextRefusal::None},
      {"seat number", u8"12", TypedTextRefusal::None, TypedTextRefusal::None},
      {"name with the ideographic space", u8"山田　太郎", TypedTextRefusal::None, TypedTextRefusal::None},
      {"CP932's own extensions", u8"髙橋①", TypedTextRefusal::None, TypedTextRefusal::None},
      {"half-width comma", u8"山田,太郎", TypedTextRefusal::None, TypedTextRefusal::Comma},
      {"full-width comma", u8"山田，太郎", TypedTextRefusal::None, TypedTextRefusal::None},
      {"character CP932 lacks", u8"𠮷田", TypedTextRefusal::CharacterWithoutCp932,
       TypedTextRefusal::CharacterWithoutCp932},
      {"emoji", u8"😀", TypedTextRefusal::CharacterWithoutCp932, TypedTextRefusal::CharacterWithoutCp932},
      {"comma and a character CP932 lacks", u8"𠮷,", TypedTextRefusal::CharacterWithoutCp932,
       TypedTextRefusal::Comma},
  };
  for (const Case& c : cases) {
    // The checks take UTF-8 in a std::string, so the char8_t units are copied over one by one.
    const std::string typed(c.typed.begin(), c.typed.end());
    EXPECT_EQ(CheckDeskText(typed), c.desk) << c.what;
    EXPECT_EQ(CheckEntryCellText(typed), c.entryCell) << c.what;
  }
  // Invalid UTF-8 cannot be stored either.
  EXPECT_EQ(CheckEntryCellText("\xFF"), TypedTextRefusal::CharacterWithoutCp932);
}

}  // namespace
}  // namespace kumoza
