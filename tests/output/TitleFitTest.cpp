// A title prints whole inside the text width on every document that prints
// it: at the documents' own "\huge" when it fits, else at the next of
// "\LARGE", "\Large", "\large", "\normalsize" that fits, else at
// "\normalsize" in rows. Checked on the typeset PDF, word by word.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "output/Document.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "output/TitleBox.h"
#include "support/Files.h"
#include "support/States.h"

namespace kumoza {
namespace {

// A text as pdftotext gives it back, without blanks; the wave dash of CP932
// (81 60) comes back as U+301C.
std::string Printed(const std::string& utf8) {
  std::string kept;
  const std::string ideographicSpace = Utf8(u8"　"), fullWidthTilde = Utf8(u8"～"), waveDash = Utf8(u8"〜");
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8.compare(i, ideographicSpace.size(), ideographicSpace) == 0) {
      i += ideographicSpace.size();
    } else if (utf8.compare(i, fullWidthTilde.size(), fullWidthTilde) == 0) {
      kept += waveDash;
      i += fullWidthTilde.size();
    } else if (utf8[i] == ' ' || utf8[i] == '\n' || utf8[i] == '\r' || utf8[i] == '\f') {
      ++i;
    } else {
      kept += utf8[i++];
    }
  }
  return kept;
}

// The words of a page line by line, top to bottom, each line left to right:
// pdftotext may read a wide line as columns.
std::vector<test::PrintedWord> InLines(std::vector<test::PrintedWord> words) {
  const auto middle = [](const test::PrintedWord& w) { return (w.yMin + w.yMax) / 2; };
  std::stable_sort(words.begin(), words.end(), [&](const auto& a, const auto& b) { return middle(a) < middle(b); });
  for (auto line = words.begin(); line != words.end();) {
    auto end = line;
    while (end != words.end() && middle(*end) - middle(*line) < 4) ++end;
    std::stable_sort(line, end, [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    line = end;
  }
  return words;
}

const std::string DefaultTitle = Cp932Literal(u8"１年１組　座席表（５月１日～）");
const std::string TwentyFour = Cp932Literal(u8"２０２４年度　第２学期　１年１組　座席表（９月）");

// 300 characters: Japanese with its brackets and points, ASCII words, TeX's
// special characters, characters beyond JIS X 0208 and half-width katakana.
std::string ThreeHundred() {
  const std::u8string_view pieces[] = {u8"２年３組「", u8"座席表」（", u8"Class 2-B, ", u8"100% & {x}）", u8"髙﨑ﾀﾛｳ、",
                                       u8"山田　太郎。", u8"SeatingChart "};
  std::string utf8;
  for (std::size_t i = 0, characters = 0; characters < 300; ++i) {
    const std::string piece = Utf8(pieces[i % std::size(pieces)]);
    for (std::size_t at = 0, from = 0; characters < 300 && NextUtf8Character(piece, at); from = at) {
      utf8 += piece.substr(from, at - from);
      ++characters;
    }
  }
  return *EncodeCp932(utf8);
}

// One word of 120 letters, which no row can hold whole.
const std::string LongWord = std::string(120, 'W');

struct Paper {
  double left, width;  // the text area, in PDF points
};
// 1in + "\oddsidemargin=-1.2cm" from the left edge; "\textwidth=15cm" or "23cm".
constexpr double Cm = 72.0 / 2.54;
constexpr Paper Sheet{72.0 - 1.2 * Cm, 15 * Cm};
constexpr Paper Chart{72.0 - 1.2 * Cm, 23 * Cm};

struct Document {
  const char* name;
  std::function<std::string(const AppState&)> text;
  const char* dvipdfmx;
  Paper paper;
  std::string after;  // what follows the title in its box
};

AppState SheetState(const std::string& title) {
  AppState state = test::StateWithGrid({{"3", "500"}, {"1", "2"}});
  state.title = title;
  return state;
}

AppState ChartState(const std::string& title) {
  AppState state = test::StateWithGrid({{"", ""}, {"", "500"}});
  state.title = title;
  state.roster = {Student{"1", Cp932Literal(u8"山田　太郎"), Cp932Literal(u8"山田"), Cp932Literal(u8"太郎"), Cp932Literal(u8"やまだ"), Cp932Literal(u8"たろう"), "1"}};
  state.studentCount = 1;
  state.SetOccupant(0, 0, 0);
  return state;
}

// The title line's command: "\fbox{\huge\bfseries " and the like.
std::string TitleSizeOf(const std::string& document) {
  const std::size_t at = document.find("\\fbox{\\");
  if (at == std::string::npos) return "<no title>";
  const std::size_t from = at + 7;
  return document.substr(from, document.find('\\', from) - from);
}

// The sizes of jsize12.clo, in points.
double Points(const std::string& size) {
  if (size == "huge") return 24.88;
  if (size == "LARGE") return 20.74;
  if (size == "Large") return 17.28;
  if (size == "large") return 14.4;
  return 12.0;
}
std::string LargerSize(const std::string& size) {
  const std::string sizes[] = {"huge", "LARGE", "Large", "large", "normalsize"};
  const auto at = std::find(std::begin(sizes), std::end(sizes), size);
  return at == std::begin(sizes) || at == std::end(sizes) ? std::string() : *(at - 1);
}

TEST(TitleFit, EveryTitlePrintsWholeInsideTheTextWidth) {
  if (!test::PdfToolsAvailable()) GTEST_SKIP() << "platex, dvipdfmx or pdftotext is missing: nothing was printed";
  const Document documents[] = {
      {"sheet", [](const AppState& s) { return SeatNumberSheetText(s); }, "-p 182mm,257mm", Sheet,
       Utf8(u8"(座席番号)")},
      {"chart", [](const AppState& s) { return SeatingChartText(s, RubyMode::WithoutRuby); }, "-p 182mm,257mm -l",
       Chart, ""},
      {"chartruby", [](const AppState& s) { return SeatingChartText(s, RubyMode::WithRuby); }, "-p 182mm,257mm -l",
       Chart, ""},
  };
  struct Case {
    const char* name;
    std::string title;
    const char* sheetSize;  // the size the rule gives, from pLaTeX's widths
    const char* chartSize;
  };
  const Case cases[] = {
      // With "(座席番号)" the default title is 476.6pt at \huge, 397.3pt at
      // \LARGE; the sheet's box holds 420pt, the chart's 647.6pt.
      {"default", DefaultTitle, "LARGE", "huge"},
      {"twentyfour", TwentyFour, "large", "huge"},
      {"threehundred", ThreeHundred(), "normalsize", "normalsize"},
      {"longword", LongWord, "normalsize", "normalsize"},
  };
  for (const Document& document : documents) {
    for (const Case& c : cases) {
      const std::string name = std::string(document.name) + "-" + c.name;
      SCOPED_TRACE(name);
      const bool sheet = std::string(document.name) == "sheet";
      const AppState state = sheet ? SheetState(c.title) : ChartState(c.title);
      const std::string tex = document.text(state);
      const std::string size = TitleSizeOf(tex);
      EXPECT_EQ(size, sheet ? c.sheetSize : c.chartSize);

      std::vector<test::PrintedPage> pages;
      ASSERT_TRUE(test::PrintedPages(tex, name, document.dvipdfmx, pages));
      ASSERT_EQ(pages.size(), sheet ? 1u : 2u);
      const std::string title = Printed(DecodeCp932(c.title)) + Printed(document.after);
      for (std::size_t p = 0; p < pages.size(); ++p) {
        const test::PrintedPage& page = pages[p];
        std::string text;
        for (const test::PrintedWord& word : InLines(page.words)) {
          text += Printed(word.text);
          // No character outside the text width, nor off the page.
          EXPECT_GE(word.xMin, document.paper.left - 0.5) << "page " << p + 1 << ": " << word.text;
          EXPECT_LE(word.xMax, document.paper.left + document.paper.width + 0.5) << "page " << p + 1 << ": " << word.text;
          EXPECT_GE(word.yMin, 0.0) << "page " << p + 1 << ": " << word.text;
          EXPECT_LE(word.yMax, page.height) << "page " << p + 1 << ": " << word.text;
        }
        // Every character of the title, in order, on every page that has it.
        EXPECT_NE(text.find(title), std::string::npos) << "page " << p + 1 << " printed: " << text;
      }

      // A title set smaller than \huge is set no smaller than it must: at the
      // next larger size its printed line would pass the text width.
      const std::string larger = LargerSize(size);
      if (!larger.empty() && size != "normalsize") {
        const std::vector<test::PrintedWord> words = InLines(pages[0].words);
        ASSERT_FALSE(words.empty());
        const auto middle = [](const test::PrintedWord& w) { return (w.yMin + w.yMax) / 2; };
        double left = words[0].xMin, right = words[0].xMax;
        for (const auto& word : words) {
          if (std::abs(middle(word) - middle(words[0])) >= 4) break;  // the first line only
          left = std::min(left, word.xMin);
          right = std::max(right, word.xMax);
        }
        const double line = right - left;
        EXPECT_GT(line * Points(larger) / Points(size), document.paper.width - 6.8) << "line " << line;
      }
    }
  }
}

// A title that fits at \huge keeps its line as it always was, with its
// subtitle on the sheet; one that fits nowhere is set in rows that break
// between words and never before a closing or after an opening mark.
TEST(TitleFit, FittingTitlesKeepTheirLineAndRowsBreakBetweenWords) {
  const std::string empty;
  {
    TexEscaper tex;
    const TitleLayout layout = LayOutTitle(Cp932Literal(u8"２年３組　50% & {x}"), empty, TextWidthPoints(DocumentKind::SeatingChart), tex);
    EXPECT_EQ(layout.size, "huge");
    EXPECT_FALSE(layout.inRows);
    EXPECT_EQ(layout.rows, std::vector<std::string>{Cp932Literal(u8"２年３組　50\\% \\& \\{x\\}")});
  }
  {
    // The subtitle counts: a title that fits the sheet alone at \huge does
    // not with "(座席番号)" after it.
    TexEscaper tex;
    const double sheet = TextWidthPoints(DocumentKind::SeatNumberSheet);
    EXPECT_EQ(LayOutTitle(DefaultTitle, empty, sheet, tex).size, "huge");
    EXPECT_EQ(LayOutTitle(DefaultTitle, Cp932Literal(u8"(座席番号)"), sheet, tex).size, "LARGE");
  }

  // Words of letters, Japanese sentences with their marks.
  std::vector<std::string> words;
  std::string title;
  for (int i = 0; i < 40; ++i) {
    words.push_back("Seat" + std::to_string(i));
    title += words.back() + " " + Cp932Literal(u8"「座席」表、（") + Cp932Literal(u8"番号）。");
  }
  TexEscaper tex;
  const TitleLayout layout = LayOutTitle(title, Cp932Literal(u8"(座席番号)"), TextWidthPoints(DocumentKind::SeatNumberSheet), tex);
  EXPECT_EQ(layout.size, "normalsize");
  ASSERT_TRUE(layout.inRows);
  ASSERT_GT(layout.rows.size(), 4u);
  std::string joined;
  for (const std::string& row : layout.rows) {
    SCOPED_TRACE(DecodeCp932(row));
    ASSERT_FALSE(row.empty());
    EXPECT_NE(row.front(), ' ');
    EXPECT_NE(row.back(), ' ');
    for (std::u8string_view closing : {u8"、", u8"。", u8"」", u8"）"}) EXPECT_NE(row.find(Cp932Literal(closing)), 0u);
    for (std::u8string_view opening : {u8"「", u8"（"}) {
      EXPECT_FALSE(row.size() >= 2 && row.compare(row.size() - 2, 2, Cp932Literal(opening)) == 0);
    }
    joined += row + " ";
  }
  for (const std::string& word : words) EXPECT_NE(joined.find(word + " "), std::string::npos) << word;

  // Rows keep everything: joined up with the blanks they dropped, they give
  // the escaped title again.
  std::string again;
  for (const std::string& row : layout.rows) again += row;
  std::string withoutBlanks = TexEscaper()(title);
  std::erase(withoutBlanks, ' ');
  std::erase(again, ' ');
  EXPECT_EQ(again, withoutBlanks);

  // The written box: the rows of a table, the subtitle after the last.
  LineWriter out;
  WriteTitleBox(out, title, Cp932Literal(u8"(座席番号)"), TextWidthPoints(DocumentKind::SeatNumberSheet), tex);
  const std::string& box = out.Text();
  EXPECT_EQ(box.rfind("\\fbox{\\normalsize\\bfseries \\begin{tabular}{@{}c@{}}" + layout.rows[0] + "\\\\\r\n", 0), 0u);
  EXPECT_NE(box.find(layout.rows.back() + (layout.subtitleOnOwnRow ? "\\\\" : "") + "\r\n" + Cp932Literal(u8"(座席番号)") +
                     "\\end{tabular}}\r\n"),
            std::string::npos);
}

}  // namespace
}  // namespace kumoza

namespace kumoza {
namespace {

// The widths the layout takes against pLaTeX's own, measured with
// \settowidth at every size: never below. The texts: every printable ASCII
// character, cmbx12's positive kerns and ligatures, blanks after a sentence's
// end, Japanese beside ASCII, the JFM's brackets and points, characters
// beyond JIS X 0208 and half-width katakana, the escaped special characters,
// and random mixes of all of them.
TEST(TitleFit, TakenWidthsAreNeverBelowPlatexsOwn) {
  if (!test::PlatexAvailable()) GTEST_SKIP() << "platex is not installed: nothing was measured";
  std::string ascii;
  for (char c = '!'; c <= '~'; ++c) ascii += c;
  std::vector<std::string> texts = {
      ascii,
      "ff?f!f)f]f'", "'?'!", "boadpcuqtjgjII",
      "Mr. Smith. Yes? No! a: b; c, d",
      "AVAWAY To. Wo. --- `` '' -- !` ?`",
      Cp932Literal(u8"a漢b漢c漢1漢2漢"),
      Cp932Literal(u8"(漢)漢[漢]漢.漢,"),
      Cp932Literal(u8"（（「『』」））、。・：；…‥―【〔〕】"),
      Cp932Literal(u8"漢）（漢」「漢。（漢・漢"),
      Cp932Literal(u8"髙﨑①Ⅱ㈱ﾀﾛｳｶﾞｯｺｳ a髙b﨑c ①2③"),
      Cp932Literal(u8"漢\\漢~漢|漢<漢>漢^漢_漢{漢}漢$漢#漢%漢&"),
      Cp932Literal(u8"１年１組　座席表（５月１日～）(座席番号)"),
      Cp932Literal(u8"2024年度 2-B組 ２０２４ Class"),
      "a  b   c",
  };
  // Mixes drawn from the characters above, the same every run.
  std::vector<std::string> characters;
  for (const std::string& text : std::vector<std::string>(texts)) {
    for (std::size_t at = 0; at < text.size(); at += TexEscaper::CharacterLength(text, at)) {
      characters.push_back(text.substr(at, TexEscaper::CharacterLength(text, at)));
    }
  }
  std::mt19937 draw(20240501);
  for (int mix = 0; mix < 200; ++mix) {
    std::string text;
    for (int n = 0; n < 24; ++n) text += characters[draw() % characters.size()];
    texts.push_back(text);
  }
  const char* sizes[] = {"huge", "LARGE", "Large", "large", "normalsize"};
  LineWriter out;
  TexEscaper tex;
  out.Line("\\documentclass[12pt,b5paper]{jarticle}");
  out.Line("\\newlength{\\w}");
  out.Line("\\begin{document}");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (const char* size : sizes) {
      out.Line("\\settowidth{\\w}{\\", size, "\\bfseries ", tex(texts[i]), "}\\typeout{WIDTH ", std::to_string(i), " ",
               size, " \\the\\w}");
    }
  }
  out.Line("\\end{document}");
  test::TempFolder folder;
  test::WriteFile(folder / "widths.tex", tex.Finish(out));
  const std::string command = "cd '" + folder.Path() +
                              "' && platex -kanji=sjis -interaction=nonstopmode -halt-on-error widths.tex >/dev/null 2>&1 </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadFile(folder / "widths.log");
  const std::string log = test::ReadFile(folder / "widths.log");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (const char* size : sizes) {
      SCOPED_TRACE(DecodeCp932(texts[i]) + " at " + size);
      const std::string key = "WIDTH " + std::to_string(i) + " " + size + " ";
      const std::size_t at = log.find(key);
      ASSERT_NE(at, std::string::npos);
      const double measured = std::stod(log.substr(at + key.size()));
      const double taken = TitleWidthPoints(texts[i], size);
      EXPECT_GE(taken, measured);
    }
  }
}

// The readings' widths against pLaTeX's own at each size a reading takes,
// measured with \settowidth in the roman face: never below (but for TeX's
// rounding), and for Latin text alone no wider than a tenth of the size
// more (a bold face's widths are far off: wider than cmr10's, narrower than
// cmr6's).
TEST(TitleFit, ReadingWidthsAreThoseOfPlatexsRomanFace) {
  if (!test::PlatexAvailable()) GTEST_SKIP() << "platex is not installed: nothing was measured";
  const std::vector<std::string> texts = {
      "abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "0123456789.,;:!?()[]'`-+=*/@\"",
      "Quigley", Cp932Literal(u8"たかだ(j)"), Cp932Literal(u8"くいぐりー,q"), Cp932Literal(u8"まいける　Mike")};
  const std::pair<const char*, double> sizes[] = {{"tiny", 6}, {"scriptsize", 8}, {"footnotesize", 10}};
  LineWriter out;
  TexEscaper tex;
  out.Line("\\documentclass[12pt,b5paper]{jarticle}");
  out.Line("\\newlength{\\w}");
  out.Line("\\begin{document}");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (const auto& [size, points] : sizes) {
      out.Line("\\settowidth{\\w}{\\", size, " ", tex(texts[i]), "}\\typeout{WIDTH ", std::to_string(i), " ", size,
               " \\the\\w}");
    }
  }
  out.Line("\\end{document}");
  test::TempFolder folder;
  test::WriteFile(folder / "readings.tex", tex.Finish(out));
  const std::string command = "cd '" + folder.Path() +
                              "' && platex -kanji=sjis -interaction=nonstopmode -halt-on-error readings.tex >/dev/null 2>&1 </dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadFile(folder / "readings.log");
  const std::string log = test::ReadFile(folder / "readings.log");
  for (std::size_t i = 0; i < texts.size(); ++i) {
    for (const auto& [size, points] : sizes) {
      SCOPED_TRACE(DecodeCp932(texts[i]) + " at " + size);
      const std::string key = "WIDTH " + std::to_string(i) + " " + size + " ";
      const std::size_t at = log.find(key);
      ASSERT_NE(at, std::string::npos);
      const double measured = std::stod(log.substr(at + key.size()));
      const double taken = ReadingWidthPoints(texts[i], points);
      EXPECT_GE(taken, measured - 0.01);
      // Beside Japanese the room taken for \xkanjiskip may go unused.
      if (i < 4) EXPECT_LE(taken, measured + 0.1 * points);
    }
  }
}

// The heights and depths the drawing takes against pLaTeX's own, measured
// with \settoheight and \settodepth in bold at every size of a title and a
// desk and in the readings' face: a text with a Japanese character exactly
// as high and deep as pLaTeX sets it, in jarticle's faces and in the otf
// package's; other text never lower than pLaTeX's, and no more than 0.05 of
// the size above it.
TEST(TitleFit, TakenHeightsAndDepthsAreThoseOfPlatex) {
  if (!test::PlatexAvailable()) GTEST_SKIP() << "platex is not installed: nothing was measured";
  std::vector<std::string> texts;
  for (char c = '!'; c <= '~'; ++c) texts.emplace_back(1, c);
  for (std::u8string_view text : {u8"３年Ｂ組　後期,座席表（１０月～）", u8"Seating plan, group (3-B)", u8"CLASS 3-B",
                                  u8"たかだ(j)", u8"ygpqj", u8"漢\\漢~漢|漢<漢>漢^漢_漢{漢}漢$漢#漢%漢&", u8"髙﨑①ﾀﾛｳ",
                                  u8"　", u8" ", u8""}) {
    texts.push_back(Cp932Literal(text));
  }
  struct Size {
    const char* command;  // as the document sets it
    double points;
  };
  const Size sizes[] = {{"\\huge\\bfseries", 24.88}, {"\\LARGE\\bfseries", 20.74}, {"\\Large\\bfseries", 17.28},
                        {"\\large\\bfseries", 14.4}, {"\\normalsize\\bfseries", 12.0}, {"\\footnotesize", 10.0}};
  for (const JapaneseFaces faces : {JapaneseFaces::Jarticle, JapaneseFaces::Otf}) {
    const bool otf = faces == JapaneseFaces::Otf;
    SCOPED_TRACE(otf ? "otf" : "jarticle");
    LineWriter out;
    TexEscaper tex;
    out.Line("\\documentclass[12pt,b5paper]{jarticle}");
    if (otf) out.Line("\\usepackage{otf}");
    out.Line("\\newlength{\\measuredheight}\\newlength{\\measureddepth}");
    out.Line("\\begin{document}");
    std::vector<std::size_t> measured;
    for (std::size_t i = 0; i < texts.size(); ++i) {
      TexEscaper alone;
      alone(texts[i]);
      if (alone.NeedsOtf() && !otf) continue;  // such a text brings the otf faces with it
      measured.push_back(i);
      const std::string text = tex(texts[i]);
      for (std::size_t k = 0; k < std::size(sizes); ++k) {
        out.Line("\\settoheight{\\measuredheight}{", sizes[k].command, " ", text, "}\\settodepth{\\measureddepth}{", sizes[k].command, " ", text,
                 "}\\typeout{EXTENT ", std::to_string(i), " ", std::to_string(k), " \\the\\measuredheight\\space\\the\\measureddepth}");
      }
    }
    out.Line("\\end{document}");
    test::TempFolder folder;
    // Written as it stands: the otf line is there exactly when wanted.
    test::WriteFile(folder / "extents.tex", std::string(out.Text()));
    const std::string command = "cd '" + folder.Path() +
                                "' && platex -kanji=sjis -interaction=nonstopmode -halt-on-error extents.tex >/dev/null "
                                "2>&1 </dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << test::ReadFile(folder / "extents.log");
    const std::string log = test::ReadFile(folder / "extents.log");
    for (std::size_t i : measured) {
      for (std::size_t k = 0; k < std::size(sizes); ++k) {
        SCOPED_TRACE(DecodeCp932(texts[i]) + " at " + sizes[k].command);
        const std::string key = "EXTENT " + std::to_string(i) + " " + std::to_string(k) + " ";
        const std::size_t at = log.find(key);
        ASSERT_NE(at, std::string::npos);
        const std::size_t numbers = at + key.size();
        const double height = std::stod(log.substr(numbers));
        const double depth = std::stod(log.substr(log.find("pt", numbers) + 2));
        const BoxExtent taken = TypesetExtentPoints(texts[i], sizes[k].points, faces);
        const bool japanese =
            std::any_of(texts[i].begin(), texts[i].end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
        // Latin heights are one table for every size, rounded up: a little
        // more than pLaTeX's own at the readings' \footnotesize (cmr10).
        const double over = japanese ? 0.01 : 0.06 * sizes[k].points;
        EXPECT_GE(taken.heightPoints, height - 0.01);
        EXPECT_LE(taken.heightPoints, height + over);
        EXPECT_GE(taken.depthPoints, depth - 0.01);
        EXPECT_LE(taken.depthPoints, depth + over);
      }
    }
  }
}

}  // namespace
}  // namespace kumoza
