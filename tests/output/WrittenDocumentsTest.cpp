// The save commands tell which documents they wrote, so that exactly those
// are typeset.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/state/AppState.h"
#include "output/Document.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"
#include "support/States.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::TempFolder;

TEST(WrittenDocuments, SavingTheNumbersGivesTheSheetAndTheSlipsThatWereWritten) {
  TempFolder folder;
  struct Case {
    const char* what;
    std::string chosen;
    // Compared as a whole vector, so the order counts too: the sheet comes before the slips.
    std::vector<WrittenDocument> written;
  };
  // Only the sheet's path is answered in the save dialog; the slips take this fixed name in the
  // same folder, which is how a chosen path can collide with them.
  const std::string sheet = folder / "class.tex", slips = folder / "KujiHiki.tex";
  // What each document shows travels with it: the sheet's desks, the slips' numbers.
  const std::string title = AppState{}.title;
  // Two columns by one row, with a single page holding desks "1" and "2"; the slip numbers stay
  // empty.
  const DocumentContent sheetShows{title, 2, 1, {{{"1"}, {"2"}}}, {}};
  // The reverse of the sheet: no grid and no pages, just one slip number for each of the two
  // desks.
  const DocumentContent slipsShow{title, 0, 0, {}, {1, 2}};
  const Case cases[] = {
      {"a sheet of its own name", sheet,
       {{sheet, DocumentKind::SeatNumberSheet, sheetShows}, {slips, DocumentKind::LotterySlips, slipsShow}}},
      {"the sheet replaced by the seat-number file", folder / "class.zbn",
       {{slips, DocumentKind::LotterySlips, slipsShow}}},
      {"the sheet replaced by the slips", slips, {{slips, DocumentKind::LotterySlips, slipsShow}}},
      {"a folder that does not exist", folder / "gone/class.tex", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // State and platform are made afresh so that no case sees an earlier one's answers or changes.
    AppState state = test::StateWithGrid({{"1", "2"}});
    ScriptedPlatform platform;
    platform.saveAnswers = {c.chosen};
    EXPECT_EQ(SaveSeatNumbers(state, platform), c.written);
  }
  AppState state = test::StateWithGrid({{"1", ""}});  // not every desk numbered: nothing
  ScriptedPlatform platform;
  EXPECT_TRUE(SaveSeatNumbers(state, platform).empty());
}

TEST(WrittenDocuments, OutputtingTheChartGivesItsKindWhenWritten) {
  TempFolder folder;
  AppState state = test::StateWithGrid({{"1"}});
  state.canChooseRuby = true;  // readings known
  ScriptedPlatform platform;
  platform.yesNoAnswers = {true, true, true, true};  // nobody sits there: written all the same
  // Taken in order, one per call below, so the calls cannot be reordered without reordering these.
  platform.saveAnswers = {folder / "a.tex", folder / "b.tex", std::nullopt, folder / "gone/c.tex"};
  // An empty desk has no name or reading, so the same content is expected with and without ruby.
  const DocumentContent emptyDesk{state.title, 1, 1, {{DeskContent{}}, {DeskContent{}}}, {}};  // both pages
  // The ruby mode is still the default here, which gives the chart with readings.
  EXPECT_EQ(OutputSeatingChart(state, platform),
            (WrittenDocument{folder / "a.tex", DocumentKind::SeatingChartRuby, emptyDesk}));
  state.rubyMode = RubyMode::WithoutRuby;
  EXPECT_EQ(OutputSeatingChart(state, platform),
            (WrittenDocument{folder / "b.tex", DocumentKind::SeatingChart, emptyDesk}));
  // Cancelling and a failed write both return nullopt, so the result alone does not tell them
  // apart.
  EXPECT_EQ(OutputSeatingChart(state, platform), std::nullopt);  // cancelled
  EXPECT_EQ(OutputSeatingChart(state, platform), std::nullopt);  // not written
}

}  // namespace
}  // namespace kumoza
