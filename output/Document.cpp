#include "output/Document.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "core/text/Sjis.h"

namespace kumoza {
namespace {

// The \ruby macro, which sets a reading small above its base text: the
// comment that offers two sizes, "\def\rubyfont{…}" with the reading's size,
// then the macro.
constexpr std::u8string_view RubyFontChoice[] = {
    u8"%% ルビを振る　次の tiny か footnotesize のいずれかを選択できる",
    u8"%%\\def\\rubyfont{\\tiny}",
};
constexpr std::u8string_view RubyMacro[] = {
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
  const DocumentGeometry& geometry = GeometryOf(kind);
  const TextAreaGeometry& area = geometry.textArea;
  const std::string& rule = Cp932Literal(u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");  // 31 signs
  out.Line(Cp932Literal(u8"%% ミズハネ 『クモザ』Ver.2.02"));
  if (!geometry.description.empty()) out.Line(Cp932Literal(geometry.description));
  out.Line("\\documentclass[12pt,", geometry.paper.classOption, geometry.paper.landscape ? ",landscape" : "",
           "]{jarticle}");
  out.Line("\\parindent=0pt");
  out.Line("\\pagestyle{empty}");
  out.Line(Cp932Literal(u8"%%%%%%%%%%%%%%%%%% ここの設定を変えると印字位置が異なる！！"));
  out.Line("\\topmargin=", area.topMargin.Text());
  out.Line("\\headheight=0pt");
  out.Line("\\evensidemargin=", area.sideMargin.Text());
  out.Line("\\oddsidemargin=", area.sideMargin.Text());
  out.Line("\\textwidth=", area.width.Text());
  out.Line("\\textheight=", area.height.Text());
  out.Line(rule);
  if (geometry.boldSize) out.Line("\\def\\Bf{\\", geometry.boldSize->command, "\\bfseries}");
  else out.Line("\\def\\Bf{\\bfseries}");
  if (geometry.rubyAboveNames) {
    for (auto line : RubyFontChoice) out.Line(Cp932Literal(line));
    out.Line("\\def\\rubyfont{\\", geometry.rubyText.command, "}");
    for (auto line : RubyMacro) out.Line(Cp932Literal(line));
  }
  out.Line(rule);
  out.Line("\\begin{document}");
  if (geometry.emptyLineAfterBegin) out.Line("");
  out.Line("\\", geometry.bodyText.command);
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
  AppendTo(tex, cp932);
  return tex;
}

void TexEscaper::AppendTo(std::string& tex, std::string_view cp932) {
  for (std::size_t i = 0; i < cp932.size();) {
    // A run of characters written as they are goes in at once.
    std::size_t run = i;
    while (run < cp932.size()) {
      const auto b = static_cast<unsigned char>(cp932[run]);
      if (b >= 0x20 && b < 0x7F && SpecialCharacter(static_cast<char>(b)).empty()) {
        ++run;
      } else if (b >= 0x80 && CharacterLength(cp932, run) == 2 && IsJisX0208(b, static_cast<unsigned char>(cp932[run + 1]))) {
        run += 2;
      } else {
        break;
      }
    }
    if (run > i) {
      tex.append(cp932, i, run - i);
      i = run;
      continue;
    }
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
