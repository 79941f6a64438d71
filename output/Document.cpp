#include "output/Document.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/text/Sjis.h"

namespace kumoza {
namespace {

// What differs between the documents' preambles.
struct PreambleValues {
  std::u8string_view description;  // empty: no description line
  std::u8string_view documentClass;
  std::u8string_view sideMargin;
  int textWidthCm;  // written as "\\textwidth=…cm"
  std::u8string_view textHeight;
  std::u8string_view bold;
  bool rubyMacros;
  bool emptyLineAfterBegin;
};

PreambleValues ValuesOf(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::LotterySlips:
      return {u8"%% くじ引き用用紙出力", u8"\\documentclass[12pt,a4paper]{jarticle}", u8"-0.5cm", 18,
              u8"26cm", u8"\\def\\Bf{\\bfseries}", false, true};
    case DocumentKind::SeatNumberSheet:
      return {u8"", u8"\\documentclass[12pt,b5paper]{jarticle}", u8"-1.2cm", 15, u8"23cm",
              u8"\\def\\Bf{\\Huge\\bfseries}", false, false};
    case DocumentKind::SeatingChart:
      return {u8"%% 座席表～ルビなし", u8"\\documentclass[12pt,b5paper,landscape]{jarticle}", u8"-1.2cm",
              23, u8"15cm", u8"\\def\\Bf{\\bfseries}", false, false};
    case DocumentKind::SeatingChartRuby:
      break;
  }
  return {u8"%% 座席表～ルビ付き", u8"\\documentclass[12pt,b5paper,landscape]{jarticle}", u8"-1.2cm", 23,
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

std::vector<std::string> PaperOptions(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::LotterySlips:
      return {"-p", "a4"};
    case DocumentKind::SeatNumberSheet:
      return {"-p", "182mm,257mm"};
    case DocumentKind::SeatingChart:
    case DocumentKind::SeatingChartRuby:
      break;
  }
  return {"-p", "182mm,257mm", "-l"};
}

double TextWidthPoints(DocumentKind kind) {
  constexpr double PointsPerCm = 72.27 / 2.54;
  return ValuesOf(kind).textWidthCm * PointsPerCm;
}

void WritePreamble(LineWriter& out, DocumentKind kind) {
  const PreambleValues v = ValuesOf(kind);
  const std::string& rule = Cp932Literal(u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");  // 31 signs
  out.Line(Cp932Literal(u8"%% ミズハネ 『クモザ』Ver.2.02"));
  if (!v.description.empty()) out.Line(Cp932Literal(v.description));
  out.Line(Cp932Literal(v.documentClass));
  out.Line("\\parindent=0pt");
  out.Line("\\pagestyle{empty}");
  out.Line(Cp932Literal(u8"%%%%%%%%%%%%%%%%%% ここの設定を変えると印字位置が異なる！！"));
  out.Line("\\topmargin=-1.5cm");
  out.Line("\\headheight=0pt");
  out.Line("\\evensidemargin=", Cp932Literal(v.sideMargin));
  out.Line("\\oddsidemargin=", Cp932Literal(v.sideMargin));
  out.Line("\\textwidth=", std::to_string(v.textWidthCm), "cm");
  out.Line("\\textheight=", Cp932Literal(v.textHeight));
  out.Line(rule);
  out.Line(Cp932Literal(v.bold));
  if (v.rubyMacros) {
    for (auto line : RubyMacros) out.Line(Cp932Literal(line));
  }
  out.Line(rule);
  out.Line("\\begin{document}");
  if (v.emptyLineAfterBegin) out.Line("");
  out.Line("\\large");
}

namespace {

// How TeX's special characters are written so that they print as themselves;
// < > | would print other glyphs in pLaTeX's default font encoding.
std::string_view SpecialCharacter(char c) {
  switch (c) {
    case '#': return "\\#";
    case '$': return "\\$";
    case '%': return "\\%";
    case '&': return "\\&";
    case '_': return "\\_";
    case '{': return "\\{";
    case '}': return "\\}";
    case '\\': return "\\textbackslash{}";
    case '~': return "\\textasciitilde{}";
    case '^': return "\\textasciicircum{}";
    case '<': return "\\textless{}";
    case '>': return "\\textgreater{}";
    case '|': return "\\textbar{}";
    default: return {};
  }
}

std::string UtfCommand(char32_t code) {
  char text[24];
  std::snprintf(text, sizeof text, "\\UTF{%04X}", static_cast<unsigned>(code));
  return text;
}

}  // namespace

std::size_t TexEscaper::CharacterLength(std::string_view cp932, std::size_t at) {
  const auto byte = static_cast<unsigned char>(cp932[at]);
  const bool pair = IsCp932LeadByte(byte) && at + 1 < cp932.size() &&
                    IsCp932TrailByte(static_cast<unsigned char>(cp932[at + 1]));
  return pair ? 2 : 1;
}

std::string TexEscaper::operator()(std::string_view cp932) {
  std::string tex;
  tex.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size();) {
    const auto byte = static_cast<unsigned char>(cp932[i]);
    if (byte < 0x20 || byte == 0x7F) {
      // A control character prints nothing; written as it is, a line break
      // would end the comment a title stands in, DEL stops pLaTeX ("invalid
      // character") and a form feed ends the paragraph inside an argument.
      tex += ' ';
      ++i;
      continue;
    }
    if (byte < 0x80) {
      std::string_view special = SpecialCharacter(cp932[i]);
      if (special.empty()) tex += cp932[i];
      else tex += special;
      ++i;
      continue;
    }
    const std::string_view character = cp932.substr(i, CharacterLength(cp932, i));
    const bool pair = character.size() == 2;
    i += character.size();
    if (pair && IsJisX0208(byte, static_cast<unsigned char>(character[1]))) {
      tex += character;
      continue;
    }
    tex += UtfCommand(Cp932CodePoint(character).value_or(U'\uFFFD'));
    needsOtf_ = true;
  }
  return tex;
}

std::string TexEscaper::Finish(const LineWriter& out) const {
  std::string document = out.Text();
  if (!needsOtf_) return document;
  const std::size_t classLine = document.find("\\documentclass");
  const std::size_t lineEnd = document.find("\r\n", classLine);
  if (classLine == std::string::npos || lineEnd == std::string::npos) return document;
  document.insert(lineEnd + 2, "\\usepackage{otf}\r\n");
  return document;
}

std::string TableHead(int columns) {
  std::string head = "\\begin{tabular}{|";
  for (int column = 0; column < columns; ++column) head += "c|";
  return head + "}\\hline";
}

}  // namespace kumoza
