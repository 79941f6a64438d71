// The data texts of the documents (title, names, readings) print as typed:
// TeX's special characters, the characters of CP932 beyond JIS X 0208 and
// half-width katakana, checked in the written source and in the printed PDF.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "output/Document.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"
#include "support/States.h"

namespace kumoza {
namespace {

TEST(TexEscaper, EveryCharacterIsWrittenSoThatItPrintsAsTyped) {
  struct Case {
    std::string text;  // CP932
    std::string tex;
    bool needsOtf;
  };
  const Case cases[] = {
      {Cp932Literal(u8"山田　太郎"), Cp932Literal(u8"山田　太郎"), false},
      {"#$%&_{}", "\\#\\$\\%\\&\\_\\{\\}", false},
      {"a\\b~c^d<e>f|g", "a\\textbackslash{}b\\textasciitilde{}c\\textasciicircum{}d\\textless{}e\\textgreater{}f\\textbar{}g",
       false},
      // The second byte of 表 and ソ is the byte of "\"; 能 ends in "\x94\x5c" too.
      {Cp932Literal(u8"表ソ能\\"), Cp932Literal(u8"表ソ能") + "\\textbackslash{}", false},
      // Second bytes "{" (府), "|" (ポ), "}" (図), "~" (円), "^" (与), "_" (神) are parts of characters.
      {Cp932Literal(u8"府{ポ|図}円~与^神_"),
       Cp932Literal(u8"府") + "\\{" + Cp932Literal(u8"ポ") + "\\textbar{}" + Cp932Literal(u8"図") + "\\}" + Cp932Literal(u8"円") +
           "\\textasciitilde{}" + Cp932Literal(u8"与") + "\\textasciicircum{}" + Cp932Literal(u8"神") + "\\_",
       false},
      {Cp932Literal(u8"髙橋"), "\\UTF{9AD9}" + Cp932Literal(u8"橋"), true},
      {Cp932Literal(u8"山﨑"), Cp932Literal(u8"山") + "\\UTF{FA11}", true},
      {Cp932Literal(u8"ﾀﾛｳ"), "\\UTF{FF80}\\UTF{FF9B}\\UTF{FF73}", true},
      {Cp932Literal(u8"①Ⅱ㈱德"), "\\UTF{2460}\\UTF{2161}\\UTF{3231}\\UTF{5FB7}", true},
      {Cp932Literal(u8"100% & {x}"), Cp932Literal(u8"100\\% \\& \\{x\\}"), false},
      // Bytes that are no character never join what follows them in the document.
      {"A\x81", "A\\UTF{FFFD}", true},
      {"\x80\xa0\xfd", "\\UTF{FFFD}\\UTF{FFFD}\\UTF{FFFD}", true},
      {"\x88\x0a", "\\UTF{FFFD} ", true},
      // Control characters print nothing and break nothing: a line break
      // would end the comment the title stands in, DEL stops pLaTeX.
      {std::string("a\tb\rc\nd\x0c" "e\x1a" "f\x7f" "g\0h", 15), "a b c d e f g h", false},
      {"", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(DecodeCp932(c.text));
    TexEscaper tex;
    EXPECT_EQ(tex(c.text), c.tex);
    LineWriter out;
    out.Line("%% head");
    out.Line("\\documentclass{jarticle}");
    out.Line("\\begin{document}");
    const std::string expected = c.needsOtf ? "%% head\r\n\\documentclass{jarticle}\r\n\\usepackage{otf}\r\n\\begin{document}\r\n"
                                            : out.Text();
    EXPECT_EQ(tex.Finish(out), expected);
  }
}

// A classroom of three whose title and names hold every kind of text that
// printed wrong before: 髙 and 﨑 (beyond JIS X 0208), ﾀﾛｳ (half-width),
// "100% & {x}" (TeX's special characters), and 表 and ソ (second byte "\").
struct Classroom {
  AppState state = test::StateWithGrid({{"1", "2"}, {"3", "500"}});
  Classroom() {
    state.title = Cp932Literal(u8"２年３組 100% & {x} 髙﨑ﾀﾛｳ");
    state.roster = {
        Student{"1", Cp932Literal(u8"髙橋　表子"), Cp932Literal(u8"髙橋"), Cp932Literal(u8"表子"), Cp932Literal(u8"たかはし"), Cp932Literal(u8"ひょうこ"), "1"},
        Student{"2", Cp932Literal(u8"山﨑　ソラ"), Cp932Literal(u8"山﨑"), Cp932Literal(u8"ソラ"), Cp932Literal(u8"やまさき"), Cp932Literal(u8"そら"), "2"},
        Student{"3", Cp932Literal(u8"ﾀﾛｳ　{x}&100%"), Cp932Literal(u8"ﾀﾛｳ"), Cp932Literal(u8"{x}&100%"), Cp932Literal(u8"ﾀﾛｳ"), Cp932Literal(u8"ｴｯｸｽ"), "3"}};
    state.studentCount = 3;
    state.SetOccupant(0, 0, 0);
    state.SetOccupant(1, 0, 1);
    state.SetOccupant(0, 1, 2);
  }
};

// The printed text without any blank, so that where pdftotext puts its line
// breaks and spaces does not matter.
std::string WithoutBlanks(const std::string& utf8) {
  std::string kept;
  const std::string ideographicSpace = Utf8(u8"　");
  for (std::size_t i = 0; i < utf8.size();) {
    if (utf8.compare(i, ideographicSpace.size(), ideographicSpace) == 0) {
      i += ideographicSpace.size();
    } else if (utf8[i] == ' ' || utf8[i] == '\n' || utf8[i] == '\f') {
      ++i;
    } else {
      kept += utf8[i++];
    }
  }
  return kept;
}

TEST(PrintedDocuments, TheTitleAndEveryNamePrintAsTyped) {
  if (!test::PdfToolsAvailable()) GTEST_SKIP() << "platex, dvipdfmx or pdftotext is missing: nothing was printed";
  const Classroom classroom;
  const AppState& state = classroom.state;
  const std::string title = WithoutBlanks(DecodeCp932(state.title));
  struct Case {
    const char* name;
    std::string document;
    const char* paper;
    std::vector<std::string> printed;  // UTF-8, without blanks
  };
  std::vector<std::string> fullNames, parts;
  for (const Student& student : state.roster) {
    fullNames.push_back(WithoutBlanks(DecodeCp932(student.fullName)));
    for (const std::string* part : {&student.surname, &student.givenName, &student.kanaSurname, &student.kanaGivenName}) {
      parts.push_back(DecodeCp932(*part));
    }
  }
  auto with = [&title](std::vector<std::string> texts) {
    texts.push_back(title);
    return texts;
  };
  const Case cases[] = {
      {"chart", SeatingChartText(state, RubyMode::WithoutRuby), "-p 182mm,257mm -l", with(fullNames)},
      {"chartruby", SeatingChartText(state, RubyMode::WithRuby), "-p 182mm,257mm -l", with(parts)},
      {"sheet", SeatNumberSheetText(state), "-p 182mm,257mm", {title}},
      {"slips", LotterySlipsText(state), "-p a4", {}},  // the title stands in a comment only
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NE(c.document.find("\\documentclass"), std::string::npos);
    std::string text;
    ASSERT_TRUE(test::PrintedText(c.document, c.name, c.paper, text));
    const std::string printed = WithoutBlanks(text);
    for (const std::string& expected : c.printed) {
      EXPECT_NE(printed.find(expected), std::string::npos) << "missing: " << expected << "\nprinted: " << text;
    }
    if (std::string(c.name) == "slips") {
      EXPECT_NE(printed.find("氏名"), std::string::npos) << text;
      EXPECT_EQ(printed.find(WithoutBlanks(Utf8(u8"100%&{x}"))), std::string::npos) << text;
    }
  }
}

TEST(PrintedDocuments, TheOtfLineFollowsTheDocumentClassOnlyWhenATextNeedsIt) {
  const Classroom classroom;
  AppState plain = classroom.state;
  plain.title = Cp932Literal(u8"表ソ 100% & {x}");
  for (Student& student : plain.roster) student = Student{"1", Cp932Literal(u8"表　ソ"), Cp932Literal(u8"表"), Cp932Literal(u8"ソ"), "a", "b", "1"};
  const std::string otf = "\\usepackage{otf}\r\n";
  struct Case {
    const char* name;
    std::string needing, plain;
    const char* classLine;
  };
  const Case cases[] = {
      {"chart", SeatingChartText(classroom.state, RubyMode::WithoutRuby), SeatingChartText(plain, RubyMode::WithoutRuby),
       "\\documentclass[12pt,b5paper,landscape]{jarticle}\r\n"},
      {"chartruby", SeatingChartText(classroom.state, RubyMode::WithRuby), SeatingChartText(plain, RubyMode::WithRuby),
       "\\documentclass[12pt,b5paper,landscape]{jarticle}\r\n"},
      {"sheet", SeatNumberSheetText(classroom.state), SeatNumberSheetText(plain), "\\documentclass[12pt,b5paper]{jarticle}\r\n"},
      {"slips", LotterySlipsText(classroom.state), LotterySlipsText(plain), "\\documentclass[12pt,a4paper]{jarticle}\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::size_t classLine = c.needing.find(c.classLine);
    ASSERT_NE(classLine, std::string::npos);
    EXPECT_EQ(c.needing.find(otf), classLine + std::string(c.classLine).size());
    EXPECT_EQ(c.needing.find(otf, classLine + 1 + std::string(c.classLine).size()), std::string::npos);  // once
    EXPECT_EQ(c.plain.find("otf"), std::string::npos);
    EXPECT_EQ(c.plain.find("UTF"), std::string::npos);
  }
}

// A second maker sets a document in the otf package's faces exactly when
// its writer loads the package: a character beyond JIS X 0208 in the title
// or in a text that document prints, never in one it leaves out.
TEST(PrintedDocuments, TheFacesOfADocumentAreThoseItsOtfLineLoads) {
  const Classroom classroom;
  const auto with = [&](std::u8string_view title, std::u8string_view fullName, std::u8string_view kana) {
    AppState state = classroom.state;
    state.title = Cp932Literal(title);
    for (Student& student : state.roster) {
      student = Student{"1", Cp932Literal(fullName), Cp932Literal(u8"山田"), Cp932Literal(u8"太郎"), Cp932Literal(kana),
                        Cp932Literal(u8"たろう"), "1"};
    }
    return state;
  };
  const std::pair<const char*, AppState> states[] = {
      {"plain", with(u8"３年Ｂ組　後期,座席表", u8"山田　太郎", u8"やまだ")},
      {"title", with(u8"３年Ｂ組　髙橋学級", u8"山田　太郎", u8"やまだ")},
      {"full name only", with(u8"座席表", u8"山﨑　太郎", u8"やまだ")},
      {"reading only", with(u8"座席表", u8"山田　太郎", u8"ﾔﾏﾀﾞ")},
  };
  for (const auto& [name, state] : states) {
    SCOPED_TRACE(name);
    const std::pair<DocumentKind, std::pair<std::string, DocumentContent>> documents[] = {
        {DocumentKind::SeatingChart,
         {SeatingChartText(state, RubyMode::WithoutRuby), SeatingChartContent(state, RubyMode::WithoutRuby)}},
        {DocumentKind::SeatingChartRuby,
         {SeatingChartText(state, RubyMode::WithRuby), SeatingChartContent(state, RubyMode::WithRuby)}},
        {DocumentKind::SeatNumberSheet, {SeatNumberSheetText(state), SeatNumberSheetContent(state)}},
        {DocumentKind::LotterySlips, {LotterySlipsText(state), LotterySlipsContent(state)}},
    };
    for (const auto& [kind, document] : documents) {
      SCOPED_TRACE(static_cast<int>(kind));
      const bool loadsOtf = document.first.find("\\usepackage{otf}") != std::string::npos;
      EXPECT_EQ(FacesOf(kind, document.second), loadsOtf ? JapaneseFaces::Otf : JapaneseFaces::Jarticle);
    }
  }
  // Each way of loading it is met above: by the title, by the full name
  // alone (the chart without readings), by a reading alone (with them).
  EXPECT_EQ(FacesOf(DocumentKind::SeatNumberSheet, SeatNumberSheetContent(states[1].second)), JapaneseFaces::Otf);
  EXPECT_EQ(FacesOf(DocumentKind::SeatingChart, SeatingChartContent(states[2].second, RubyMode::WithoutRuby)),
            JapaneseFaces::Otf);
  EXPECT_EQ(FacesOf(DocumentKind::SeatingChartRuby, SeatingChartContent(states[2].second, RubyMode::WithRuby)),
            JapaneseFaces::Jarticle);
  EXPECT_EQ(FacesOf(DocumentKind::SeatingChartRuby, SeatingChartContent(states[3].second, RubyMode::WithRuby)),
            JapaneseFaces::Otf);
}

TEST(PrintedDocuments, TheSeatNumberFileKeepsTheTitleAsTyped) {
  test::TempFolder folder;
  Classroom classroom;
  test::ScriptedPlatform platform;
  platform.saveAnswers = {folder / "SekiBan.tex"};
  SaveSeatNumbers(classroom.state, platform);
  EXPECT_TRUE(platform.messages.empty());
  const std::string numbers = test::ReadFile(folder / "SekiBan.zbn");
  EXPECT_NE(numbers.find("\r\nD," + classroom.state.title + "\r\n"), std::string::npos);
  EXPECT_NE(test::ReadFile(folder / "SekiBan.tex").find(TexEscaper()(classroom.state.title)), std::string::npos);
}

}  // namespace
}  // namespace kumoza
