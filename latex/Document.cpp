/*
 * Writes the opening lines of a LaTeX document to a LineWriter and builds the head of a desk
 * table. WritePreamble gets the values that depend on the document kind from ValuesOf and sets
 * them between fixed lines, so editing a fixed line changes all four kinds. Text kept as UTF-8
 * goes through sjis on its way out.
 */
#include "latex/Document.h"

#include <string_view>

#include "core/Sjis.h"

namespace kumoza {
namespace {

// What differs between the documents' preambles.
struct PreambleValues {
  std::u8string_view description;  // empty: no description line
  std::u8string_view documentClass;
  std::u8string_view sideMargin;
  std::u8string_view textWidth;
  std::u8string_view textHeight;
  std::u8string_view bold;
  bool rubyMacros;
  bool emptyLineAfterBegin;
};

// The initialisers are positional: the six strings share one type, so two swapped values would
// still compile.
PreambleValues ValuesOf(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::LotterySlips:
      return {u8"%% くじ引き用用紙出力", u8"\\documentclass[12pt,a4paper]{jarticle}", u8"-0.5cm", u8"18cm",
              u8"26cm", u8"\\def\\Bf{\\bfseries}", false, true};
    case DocumentKind::SeatNumberSheet:
      // \Bf also enlarges to \Huge here; for the other kinds it only switches to bold.
      return {u8"", u8"\\documentclass[12pt,b5paper]{jarticle}", u8"-1.2cm", u8"15cm", u8"23cm",
              u8"\\def\\Bf{\\Huge\\bfseries}", false, false};
    case DocumentKind::SeatingChart:
      return {u8"%% 座席表～ルビなし", u8"\\documentclass[12pt,b5paper,landscape]{jarticle}", u8"-1.2cm",
              u8"23cm", u8"15cm", u8"\\def\\Bf{\\bfseries}", false, false};
    case DocumentKind::SeatingChartRuby:
      break;
  }
  // Differs from SeatingChart only in its description line and in asking for the ruby macros.
  return {u8"%% 座席表～ルビ付き", u8"\\documentclass[12pt,b5paper,landscape]{jarticle}", u8"-1.2cm", u8"23cm",
          u8"15cm", u8"\\def\\Bf{\\bfseries}", true, false};
}

// The definitions of the \ruby macro: the reading set small above its base text.
constexpr std::u8string_view RubyMacros[] = {
    u8"%% ルビを振る　次の tiny か footnotesize のいずれかを選択できる",
    u8"%%\\def\\rubyfont{\\tiny}",
    u8"\\def\\rubyfont{\\footnotesize}",
    u8"\\def\\ruby#1#2{\\leavevmode%",
    u8"  \\setbox0=\\hbox{#1}\\setbox1=\\hbox{\\rubyfont #2}%",
    u8"  \\ifdim\\wd0>\\wd1 \\dimen0=\\wd0\\else\\dimen0=\\wd1\\fi",
    u8"  \\hbox{\\kanjiskip=\\fill",
    u8"  \\vbox{\\hbox to\\dimen0{\\rubyfont \\hfil#2\\hfil}%",
    u8"  \\nointerlineskip \\hbox to \\dimen0{\\hfil#1\\hfil}%",
    u8"}}}",
};

}  // namespace

void WritePreamble(LineWriter& out, DocumentKind kind) {
  const PreambleValues v = ValuesOf(kind);
  const std::string& rule = sjis(u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");  // 31 signs
  out.Line(sjis(u8"%% ミズハネ 『クモザ』Ver.2.02"));
  if (!v.description.empty()) out.Line(sjis(v.description));
  out.Line(sjis(v.documentClass));
  out.Line("\\parindent=0pt");
  out.Line("\\pagestyle{empty}");
  out.Line(sjis(u8"%%%%%%%%%%%%%%%%%% ここの設定を変えると印字位置が異なる！！"));
  out.Line("\\topmargin=-1.5cm");
  out.Line("\\headheight=0pt");
  // Both margins take one value, so odd and even pages start at the same left edge.
  out.Line("\\evensidemargin=", sjis(v.sideMargin));
  out.Line("\\oddsidemargin=", sjis(v.sideMargin));
  out.Line("\\textwidth=", sjis(v.textWidth));
  out.Line("\\textheight=", sjis(v.textHeight));
  out.Line(rule);
  out.Line(sjis(v.bold));
  if (v.rubyMacros) {
    for (auto line : RubyMacros) out.Line(sjis(line));
  }
  out.Line(rule);
  out.Line("\\begin{document}");
  if (v.emptyLineAfterBegin) out.Line("");
  // Follows \begin{document}, so it sets the size of the body text until something changes it.
  out.Line("\\large");
}

// The first bar is the left border and each pass adds a column with its right border: 3 gives
// {|c|c|c|}, while zero or less leaves {|}.
std::string TableHead(int columns) {
  std::string head = "\\begin{tabular}{|";
  for (int column = 0; column < columns; ++column) head += "c|";
  return head + "}\\hline";
}

}  // namespace kumoza
