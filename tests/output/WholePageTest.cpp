// Every document of every classroom size prints whole on its paper: each
// word inside the text area, every number, name and reading on the page,
// one page per view of the chart. Typeset by pLaTeX and read back word by
// word (pdftotext -bbox); the same table drawn without TeX is in
// tests/pdf/test_drawn_pdf_maker.cpp.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/commands/Roster.h"
#include "core/formats/RosterFile.h"
#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"
#include "output/DeskTableFit.h"
#include "output/DocumentGeometry.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "support/Files.h"
#include "support/States.h"

namespace kumoza {
namespace {

constexpr double MillimetresPerBigPoint = 25.4 / 72.0;
constexpr double Tolerance = 1.0;  // mm

std::string DocumentOf(const AppState& state, DocumentKind kind) {
  switch (kind) {
    case DocumentKind::LotterySlips: return LotterySlipsText(state);
    case DocumentKind::SeatNumberSheet: return SeatNumberSheetText(state);
    case DocumentKind::SeatingChart: return SeatingChartText(state, RubyMode::WithoutRuby);
    case DocumentKind::SeatingChartRuby: break;
  }
  return SeatingChartText(state, RubyMode::WithRuby);
}

// The characters of a UTF-8 text, blanks left out, with how often each comes.
std::map<std::string, int> CharactersOf(const std::string& utf8) {
  std::map<std::string, int> characters;
  for (std::size_t at = 0, from = 0; NextUtf8Character(utf8, at); from = at) {
    const std::string character = utf8.substr(from, at - from);
    if (character != " " && character != Utf8(u8"　")) ++characters[character];
  }
  return characters;
}

// What a page of the document must show, character by character.
std::string ExpectedText(const AppState& state, DocumentKind kind) {
  // (The title is TitleFitTest's.)
  std::string text = Utf8(u8"教卓");
  if (kind == DocumentKind::SeatNumberSheet) text += Utf8(u8"(座席番号)");
  for (int s = 0; s < state.studentCount; ++s) {
    const Student& student = state.roster[static_cast<std::size_t>(s)];
    if (kind == DocumentKind::SeatNumberSheet) text += student.seat;
    else if (kind == DocumentKind::SeatingChart) text += DecodeCp932(student.fullName);
    else text += DecodeCp932(student.surname + student.givenName + student.kanaSurname + student.kanaGivenName);
  }
  return text;
}

struct Size {
  DocumentKind kind;
  int columns, rows;
};

std::string NameOf(const ::testing::TestParamInfo<Size>& info) {
  const char* names[] = {"Slips", "Sheet", "Chart", "ChartRuby"};
  return std::string(names[static_cast<int>(info.param.kind)]) + "_" + std::to_string(info.param.columns) + "x" +
         std::to_string(info.param.rows);
}

// Every document at every width for the deepest class, and the shallow and
// middle depths at the widths where a rule changes.
std::vector<Size> Sizes() {
  std::vector<Size> sizes;
  for (DocumentKind kind : {DocumentKind::LotterySlips, DocumentKind::SeatNumberSheet, DocumentKind::SeatingChart,
                            DocumentKind::SeatingChartRuby}) {
    for (int columns = 1; columns <= 12; ++columns) sizes.push_back({kind, columns, 12});
    for (int rows : {1, 7}) {
      for (int columns : {1, 6, 7, 8, 12}) sizes.push_back({kind, columns, rows});
    }
  }
  return sizes;
}

class WholePageTest : public ::testing::TestWithParam<Size> {};

TEST_P(WholePageTest, EveryWordInsideTheTextAreaAndNoneLost) {
  if (!test::PdfToolsAvailable()) GTEST_SKIP() << "pLaTeX, dvipdfmx or pdftotext is not installed";
  const auto [kind, columns, rows] = GetParam();
  const DocumentGeometry& geometry = GeometryOf(kind);
  const AppState state = test::ClassOfLongNames(columns, rows);
  std::string options;
  for (const std::string& option : geometry.paper.DvipdfmxOptions()) options += (options.empty() ? "" : " ") + option;
  std::vector<test::PrintedPage> pages;
  ASSERT_TRUE(test::PrintedPages(DocumentOf(state, kind), "whole", options, pages));

  const int slips = columns * rows, perPage = geometry.slips ? SlipsPerPage(geometry) : 1;
  ASSERT_EQ(static_cast<int>(pages.size()), geometry.slips ? (slips + perPage - 1) / perPage : geometry.pages);

  const TextAreaGeometry& area = geometry.textArea;
  const PageRect textArea{area.LeftMm(), area.TopMm(), area.width.Millimetres(), area.height.Millimetres()};
  std::string printed;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE("page " + std::to_string(p + 1));
    const test::PrintedPage& page = pages[p];
    EXPECT_NEAR(page.width * MillimetresPerBigPoint, geometry.paper.widthMm, Tolerance);
    EXPECT_NEAR(page.height * MillimetresPerBigPoint, geometry.paper.heightMm, Tolerance);
    std::string pageText;
    for (const test::PrintedWord& word : page.words) {
      pageText += word.text;
      // Each word whole inside the text area; the slips of a page's last line
      // may hang below it, as TeX lets a line's depth do, but stay on the paper.
      const double left = word.xMin * MillimetresPerBigPoint, right = word.xMax * MillimetresPerBigPoint;
      const double top = word.yMin * MillimetresPerBigPoint, bottom = word.yMax * MillimetresPerBigPoint;
      const double lowest = geometry.slips ? geometry.paper.heightMm : textArea.Bottom();
      EXPECT_TRUE(left >= textArea.left - Tolerance && right <= textArea.Right() + Tolerance &&
                  top >= textArea.top - Tolerance && bottom <= lowest + Tolerance)
          << "\"" << word.text << "\" from (" << left << ", " << top << ") to (" << right << ", " << bottom
          << ") mm; the text area (" << textArea.left << ", " << textArea.top << ") to (" << textArea.Right() << ", "
          << textArea.Bottom() << ") mm";
    }
    if (!geometry.slips) {
      // Every page of the sheet and the chart shows every desk.
      std::map<std::string, int> shown = CharactersOf(pageText);
      for (const auto& [character, count] : CharactersOf(ExpectedText(state, kind))) {
        EXPECT_GE(shown[character], count) << "\"" << character << "\" printed " << shown[character] << " times";
      }
    }
    printed += pageText;
  }
  if (geometry.slips) {
    // One slip for every desk: each number once more than the numbers that hold it.
    std::map<std::string, int> expected, shown = CharactersOf(printed);
    for (int n = 1; n <= slips; ++n) {
      for (const auto& [digit, count] : CharactersOf(std::to_string(n))) expected[digit] += count;
    }
    for (const auto& [digit, count] : expected) EXPECT_EQ(shown[digit], count) << "digit " << digit;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryDocument, WholePageTest, ::testing::ValuesIn(Sizes()), NameOf);

// The long names of these tests are names a roster holds: each on a line of
// at most 999 bytes, read back whole.
TEST(LongNamesTest, ARosterHoldsEveryOne) {
  const AppState state = test::ClassOfLongNames(12, 12);
  std::string roster, longest;
  for (int s = 0; s < state.studentCount; ++s) {
    const Student& student = state.roster[static_cast<std::size_t>(s)];
    const std::string line = "$," + student.number + "," + student.fullName + "," + student.surname + "," +
                             student.givenName + "," + student.kanaSurname + "," + student.kanaGivenName;
    if (line.size() > longest.size()) longest = line;
    roster += line + "\r\n";
  }
  EXPECT_GE(longest.size(), 990u);
  test::TempFolder folder;
  test::WriteFile(folder / "roster.csv", roster);
  std::vector<Student> read;
  ASSERT_EQ(ReadRosterFile(folder / "roster.csv", "roster.csv", read), state.studentCount);
  for (int s = 0; s < state.studentCount; ++s) {
    Student expected = state.roster[static_cast<std::size_t>(s)];
    expected.seat.clear();  // never read from a roster
    EXPECT_EQ(read[static_cast<std::size_t>(s)], expected) << "student " << s + 1;
  }
}

// A name or reading wider than its desk at the smallest size is condensed
// across to a common width, the same on every page; the table then fills no
// more than the text width. Texts that fit keep their widths.
TEST(LongNamesTest, TextsTooWideAtTheSmallestSizeAreCondensedToFit) {
  for (DocumentKind kind : {DocumentKind::SeatingChart, DocumentKind::SeatingChartRuby}) {
    for (const auto& [columns, rows, condensed] : {std::tuple{12, 12, true}, std::tuple{6, 1, false},
                                                   std::tuple{12, 1, true}, std::tuple{8, 5, true}}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(kind)) + ": " + std::to_string(columns) + " x " +
                   std::to_string(rows));
      const DocumentGeometry& geometry = GeometryOf(kind);
      const AppState state = test::ClassOfLongNames(columns, rows);
      const DocumentContent content =
          SeatingChartContent(state, kind == DocumentKind::SeatingChart ? RubyMode::WithoutRuby : RubyMode::WithRuby);
      const DeskTableSetting setting = FitDeskTable(geometry, content);
      const std::string document =
          SeatingChartText(content, kind == DocumentKind::SeatingChart ? RubyMode::WithoutRuby : RubyMode::WithRuby);
      EXPECT_EQ(setting.condensedWidthPoints > 0, condensed);
      EXPECT_EQ(document.find("\\usepackage[dvipdfmx]{graphicx}") != std::string::npos, condensed);
      EXPECT_EQ(document.find("\\resizebox{") != std::string::npos, condensed);
      for (std::size_t page = 0; page < content.pages.size(); ++page) {
        double table = (columns + 1) * geometry.deskTable->ruleWidthPoints;
        for (double width : ColumnTextWidthsPoints(geometry, setting, content, static_cast<int>(page))) {
          table += width + 2 * setting.columnPadding.Points();
          if (condensed) EXPECT_LE(width, setting.condensedWidthPoints);
        }
        EXPECT_LE(table, geometry.textArea.width.Points() + 0.01);
      }
      int shrunk = 0;
      for (const DeskContent& desk : content.pages[0]) {
        const double scale = DeskTextCondensing(geometry, setting, desk);
        EXPECT_GT(scale, 0);
        EXPECT_LE(scale, 1);
        shrunk += scale < 1;
      }
      EXPECT_EQ(shrunk > 0, condensed);
      if (condensed) EXPECT_LT(shrunk, columns * rows);  // the short names keep their widths
    }
  }
}

}  // namespace
}  // namespace kumoza
