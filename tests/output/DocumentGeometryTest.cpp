// The documents' geometry as one table, a row per document, checked against
// what pLaTeX prints: each document is typeset and read back word by word
// (pdftotext -bbox); its pages must have the geometry's paper, and the
// numbers and names must stand in the cells, slips and teacher's desk the
// geometry places, within 1 mm.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"
#include "output/DocumentGeometry.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "output/TitleBox.h"
#include "support/Files.h"
#include "support/States.h"

namespace kumoza {
namespace {

constexpr double MillimetresPerBigPoint = 25.4 / 72.0;  // PDF points
constexpr double Tolerance = 1.0;                       // mm

// Fifteen desks, five across and three deep, numbered row by row; the desk
// second from the left in the middle row is reserved. Three students sit at
// the front left, the back right and the middle.
AppState ClassOfFifteen() {
  AppState state = test::StateWithGrid(
      {{"1", "2", "3", "4", "5"}, {"6", "500", "7", "8", "9"}, {"10", "11", "12", "13", "14"}});
  state.title = Cp932Literal(u8"１年１組　座席表（５月１日～）");
  state.roster = {
      Student{"1", Cp932Literal(u8"山田　太郎"), Cp932Literal(u8"山田"), Cp932Literal(u8"太郎"),
              Cp932Literal(u8"やまだ"), Cp932Literal(u8"たろう"), "1"},
      Student{"2", Cp932Literal(u8"佐藤　花子"), Cp932Literal(u8"佐藤"), Cp932Literal(u8"花子"),
              Cp932Literal(u8"さとう"), Cp932Literal(u8"はなこ"), "2"},
      Student{"3", Cp932Literal(u8"鈴木　健"), Cp932Literal(u8"鈴木"), Cp932Literal(u8"健"),
              Cp932Literal(u8"すずき"), Cp932Literal(u8"けん"), "3"},
  };
  state.studentCount = 3;
  state.SetOccupant(0, 0, 0);
  state.SetOccupant(4, 2, 1);
  state.SetOccupant(2, 1, 2);
  return state;
}

std::string DocumentOf(const AppState& state, DocumentKind kind) {
  switch (kind) {
    case DocumentKind::LotterySlips: return LotterySlipsText(state);
    case DocumentKind::SeatNumberSheet: return SeatNumberSheetText(state);
    case DocumentKind::SeatingChart: return SeatingChartText(state, RubyMode::WithoutRuby);
    case DocumentKind::SeatingChartRuby: break;
  }
  return SeatingChartText(state, RubyMode::WithRuby);
}

// One document as the geometry describes it and as it must print.
struct GeometryRow {
  const char* name;
  DocumentKind kind;
  double paperWidthMm, paperHeightMm;  // as the sheet is read
  bool landscape;
  int pages;           // for the fifteen desks
  double cellHeightMm;  // a desk row between its rules; a slip's frame
  double cellWidthMm;   // a desk column's padding on each side; a slip's frame
  bool secondPageTurned;
};

const GeometryRow Rows[] = {
    // 42pt rows (\arraystretch 2 × \baselineskip 21pt), \tabcolsep 0.3in.
    {"SekiBan", DocumentKind::SeatNumberSheet, 182, 257, false, 1, 14.76, 7.62, false},
    // Slips of 134.9pt by 115.8pt, twelve to an A4 page: fourteen need two.
    {"KujiHiki", DocumentKind::LotterySlips, 210, 297, false, 2, 47.42, 40.70, false},
    // 31.5pt rows (\arraystretch 1.5), \tabcolsep 0.15in; page 2 turned.
    {"Zaseki", DocumentKind::SeatingChart, 257, 182, true, 2, 11.07, 3.81, true},
    {"ZasekiRuby", DocumentKind::SeatingChartRuby, 257, 182, true, 2, 11.07, 3.81, true},
};

std::string Joined(const std::vector<std::string>& options) {
  std::string joined;
  for (const std::string& option : options) joined += (joined.empty() ? "" : " ") + option;
  return joined;
}

// A word's centre in millimetres from the page's top left corner.
struct Centre {
  double x, y;
};
Centre CentreOf(const test::PrintedWord& word) {
  return {(word.xMin + word.xMax) / 2 * MillimetresPerBigPoint, (word.yMin + word.yMax) / 2 * MillimetresPerBigPoint};
}

// The words of a page that are `text` exactly, or hold it when `within`.
std::vector<test::PrintedWord> WordsOf(const test::PrintedPage& page, const std::string& text, bool within = false) {
  std::vector<test::PrintedWord> found;
  for (const test::PrintedWord& word : page.words) {
    if (within ? word.text.find(text) != std::string::npos : word.text == text) found.push_back(word);
  }
  return found;
}

::testing::AssertionResult StandsIn(const test::PrintedPage& page, const std::string& text, const PageRect& rect,
                                    bool within = false) {
  const std::vector<test::PrintedWord> words = WordsOf(page, text, within);
  if (words.size() != 1) return ::testing::AssertionFailure() << words.size() << " words \"" << text << "\" on the page";
  const Centre centre = CentreOf(words.front());
  if (rect.Contains(centre.x, centre.y, Tolerance)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "\"" << text << "\" centred at (" << centre.x << ", " << centre.y
                                       << ") mm, outside (" << rect.left << ", " << rect.top << ") - (" << rect.Right()
                                       << ", " << rect.Bottom() << ") mm";
}

// The words standing in `rect` (their centres inside), taken together, are
// centred across it: the table's columns and the slips are centred.
::testing::AssertionResult CentredAcross(const test::PrintedPage& page, const PageRect& rect) {
  double left = 1e9, right = -1e9;
  for (const test::PrintedWord& word : page.words) {
    const Centre centre = CentreOf(word);
    if (!rect.Contains(centre.x, centre.y)) continue;
    left = std::min(left, word.xMin * MillimetresPerBigPoint);
    right = std::max(right, word.xMax * MillimetresPerBigPoint);
  }
  if (left > right) return ::testing::AssertionFailure() << "nothing printed in the rectangle";
  const double middle = (left + right) / 2, expected = (rect.left + rect.Right()) / 2;
  if (std::abs(middle - expected) <= Tolerance) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "printed from " << left << " to " << right << " mm, centred at " << middle
                                       << " mm, not at " << expected << " mm";
}

bool NothingIn(const test::PrintedPage& page, const PageRect& rect) {
  return std::none_of(page.words.begin(), page.words.end(), [&](const test::PrintedWord& word) {
    const Centre centre = CentreOf(word);
    return rect.Contains(centre.x, centre.y);
  });
}

// The widest desk text of each column in the desk face, as a second drawer
// would measure it; the names here are of full-width characters only, whose
// widths the title's measure gives exactly.
std::vector<double> ColumnTextWidths(const AppState& state, const DocumentGeometry& geometry) {
  const FontSize deskText = DeskTextSize(geometry);
  const double space = deskText.Zenkaku();  // the "　" between surname and given name
  const auto characters = [](const std::string& cp932) { return static_cast<double>(cp932.size() / 2); };
  std::vector<double> widths;
  TexEscaper tex;
  for (int c = 0; c < state.seatGrid.columns; ++c) {
    double widest = 0;
    for (int r = 0; r < state.seatGrid.rows; ++r) {
      double width = 0;
      if (geometry.kind == DocumentKind::SeatNumberSheet) {
        const std::int32_t number = WholeNumberOrMinusOne(state.seatGrid.At(c, r));
        // \Huge is \huge at 12pt.
        if (!IsReservedDesk(number)) width = TitleWidthPoints(DecimalText(number), "huge");
      } else if (const std::int32_t seated = state.OccupantAt(c, r); seated != NoStudent) {
        const Student& student = state.roster[static_cast<std::size_t>(seated)];
        if (!geometry.rubyAboveNames) {
          width = TitleWidthPoints(tex(student.fullName), deskText.command);
        } else {
          const auto part = [&](const std::string& base, const std::string& reading) {
            return std::max(TitleWidthPoints(tex(base), deskText.command),
                            characters(reading) * geometry.rubyText.Zenkaku());
          };
          width = part(student.surname, student.kanaSurname) + space + part(student.givenName, student.kanaGivenName);
        }
      }
      widest = std::max(widest, width);
    }
    widths.push_back(widest);
  }
  return widths;
}

void CheckDeskTable(const GeometryRow& row, const AppState& state, const std::vector<test::PrintedPage>& pages) {
  const DocumentGeometry& geometry = GeometryOf(row.kind);
  const bool sheet = row.kind == DocumentKind::SeatNumberSheet;
  const int columns = state.seatGrid.columns, rows = state.seatGrid.rows;
  const std::vector<double> widths = ColumnTextWidths(state, geometry);
  TexEscaper tex;
  const TitleLayout title =
      LayOutTitle(state.title, sheet ? Cp932Literal(u8"(座席番号)") : std::string(), TextWidthPoints(row.kind), tex);
  ASSERT_FALSE(title.inRows);
  const std::string titleLine = title.plainRows.front() + (sheet ? Cp932Literal(u8"(座席番号)") : std::string());
  const BoxExtent titleBox =
      OneLineTitleBox(TypesetExtentPoints(titleLine, FontSizeNamed(title.size)->points, JapaneseFaces::Jarticle));

  // Page 2 turned: the front left desk at the bottom right, in the geometry
  // and on paper.
  EXPECT_EQ(DeskAtTableCell(geometry, 1, columns - 1, rows - 1, columns, rows) == (DeskPosition{0, 0}),
            row.secondPageTurned);
  if (row.secondPageTurned) {
    const std::string frontLeft = DecodeCp932(state.roster[static_cast<std::size_t>(state.OccupantAt(0, 0))].surname);
    const DeskTablePlacement turned = PlaceDeskTable(geometry, 1, widths, rows, titleBox);
    EXPECT_TRUE(StandsIn(pages[1], frontLeft, turned.Cell(columns - 1, rows - 1), true));
  }
  for (int p = 0; p < row.pages; ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const test::PrintedPage& page = pages[static_cast<std::size_t>(p)];
    const DeskTablePlacement table = PlaceDeskTable(geometry, p, widths, rows, titleBox);
    EXPECT_NEAR(table.rowRulesMm[1] - table.rowRulesMm[0], row.cellHeightMm + 0.4 * MillimetresPerPoint, 0.01);
    // A cell's rules lie half over it.
    EXPECT_NEAR(table.Cell(0, 0).width + table.ruleWidthMm, widths[0] * MillimetresPerPoint + 2 * row.cellWidthMm,
                0.01);
    for (int tableRow = 0; tableRow < rows; ++tableRow) {
      for (int tableColumn = 0; tableColumn < columns; ++tableColumn) {
        const DeskPosition desk = DeskAtTableCell(geometry, p, tableColumn, tableRow, columns, rows);
        const PageRect cell = table.Cell(tableColumn, tableRow);
        SCOPED_TRACE("desk " + std::to_string(desk.column) + "," + std::to_string(desk.row));
        if (sheet) {
          const std::int32_t number = WholeNumberOrMinusOne(state.seatGrid.At(desk.column, desk.row));
          if (IsReservedDesk(number)) {
            EXPECT_TRUE(NothingIn(page, cell));
          } else {
            EXPECT_TRUE(StandsIn(page, DecimalText(number), cell));
            EXPECT_TRUE(CentredAcross(page, cell));
          }
        } else if (const std::int32_t seated = state.OccupantAt(desk.column, desk.row); seated != NoStudent) {
          const Student& student = state.roster[static_cast<std::size_t>(seated)];
          EXPECT_TRUE(StandsIn(page, DecodeCp932(student.surname), cell, true));
          if (geometry.rubyAboveNames) {
            EXPECT_TRUE(StandsIn(page, DecodeCp932(student.kanaSurname), cell, true));
          }
          EXPECT_TRUE(CentredAcross(page, cell));
        } else {
          EXPECT_TRUE(NothingIn(page, cell));
        }
      }
    }
    // The teacher's desk below the table, or above it on the turned page.
    EXPECT_TRUE(StandsIn(page, Utf8(u8"教"), table.teachersDesk, true));
    EXPECT_TRUE(CentredAcross(page, table.teachersDesk));
    const double tableTop = table.rowRulesMm.front(), tableBottom = table.rowRulesMm.back();
    if (p == 1 && row.secondPageTurned) {
      EXPECT_LT(table.teachersDesk.Bottom(), tableTop);
    } else {
      EXPECT_GT(table.teachersDesk.top, tableBottom);
    }
  }
  EXPECT_TRUE(WordsOf(pages[0], "500").empty());
}

void CheckSlips(const GeometryRow& row, const AppState& state, const std::vector<test::PrintedPage>& pages) {
  const DocumentGeometry& geometry = GeometryOf(row.kind);
  const SlipGeometry& slips = *geometry.slips;
  EXPECT_NEAR(slips.HeightPoints(geometry.baselineSkipPoints) * MillimetresPerPoint, row.cellHeightMm, 0.01);
  EXPECT_NEAR(slips.WidthPoints(geometry.bodyText) * MillimetresPerPoint, row.cellWidthMm, 0.01);
  int count = 0;
  for (int r = 0; r < state.seatGrid.rows; ++r) {
    for (int c = 0; c < state.seatGrid.columns; ++c) count += IsReservedDesk(WholeNumberOrMinusOne(state.seatGrid.At(c, r))) ? 0 : 1;
  }
  int index = 0;
  for (int r = 0; r < state.seatGrid.rows; ++r) {
    for (int c = 0; c < state.seatGrid.columns; ++c) {
      const std::int32_t number = WholeNumberOrMinusOne(state.seatGrid.At(c, r));
      if (IsReservedDesk(number)) continue;  // no slip
      SCOPED_TRACE("slip " + std::to_string(number));
      const SlipPlacement slip = PlaceSlip(geometry, index++, count);
      ASSERT_LT(slip.page, row.pages);
      const test::PrintedPage& page = pages[static_cast<std::size_t>(slip.page)];
      EXPECT_TRUE(StandsIn(page, DecimalText(number), slip.numberRow));
      EXPECT_TRUE(CentredAcross(page, slip.numberRow));
    }
  }
  EXPECT_EQ(PlaceSlip(geometry, count - 1, count).page + 1, row.pages);
  for (const test::PrintedPage& page : pages) EXPECT_TRUE(WordsOf(page, "500").empty());
}

TEST(DocumentGeometryTest, EachDocumentPrintsWhereItsGeometrySays) {
  if (!test::PdfToolsAvailable()) GTEST_SKIP() << "pLaTeX, dvipdfmx or pdftotext is not installed";
  const AppState state = ClassOfFifteen();
  for (const GeometryRow& row : Rows) {
    SCOPED_TRACE(row.name);
    const DocumentGeometry& geometry = GeometryOf(row.kind);
    EXPECT_EQ(geometry.paper.widthMm, row.paperWidthMm);
    EXPECT_EQ(geometry.paper.heightMm, row.paperHeightMm);
    EXPECT_EQ(geometry.paper.landscape, row.landscape);

    std::vector<test::PrintedPage> pages;
    ASSERT_TRUE(test::PrintedPages(DocumentOf(state, row.kind), row.name, Joined(geometry.paper.DvipdfmxOptions()),
                                   pages));
    ASSERT_EQ(static_cast<int>(pages.size()), row.pages);
    for (const test::PrintedPage& page : pages) {
      EXPECT_NEAR(page.width * MillimetresPerBigPoint, row.paperWidthMm, Tolerance);
      EXPECT_NEAR(page.height * MillimetresPerBigPoint, row.paperHeightMm, Tolerance);
    }
    if (geometry.slips) CheckSlips(row, state, pages);
    else CheckDeskTable(row, state, pages);
  }
}

TEST(DocumentGeometryTest, PaperAndTextAreaAsThePreambleWritesThem) {
  struct Case {
    DocumentKind kind;
    std::vector<std::string> dvipdfmx;
    const char* textWidth;
    double textLeftMm;
  };
  const Case cases[] = {
      {DocumentKind::LotterySlips, {"-p", "a4"}, "18cm", 20.4},
      {DocumentKind::SeatNumberSheet, {"-p", "182mm,257mm"}, "15cm", 13.4},
      {DocumentKind::SeatingChart, {"-p", "182mm,257mm", "-l"}, "23cm", 13.4},
      {DocumentKind::SeatingChartRuby, {"-p", "182mm,257mm", "-l"}, "23cm", 13.4},
  };
  for (const Case& c : cases) {
    const DocumentGeometry& geometry = GeometryOf(c.kind);
    EXPECT_EQ(geometry.paper.DvipdfmxOptions(), c.dvipdfmx);
    EXPECT_EQ(geometry.textArea.width.Text(), c.textWidth);
    EXPECT_NEAR(geometry.textArea.LeftMm(), c.textLeftMm, 1e-9);
    const std::string document = DocumentOf(ClassOfFifteen(), c.kind);
    EXPECT_NE(document.find("\\textwidth=" + std::string(c.textWidth) + "\r\n"), std::string::npos);
  }
}

}  // namespace
}  // namespace kumoza
