#include "output/Document.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/Version.h"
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

// The preamble of one kind of document, written afresh; `setting` gives the
// desk table's sizes when it is not the geometry's own.
std::string PreambleOf(DocumentKind kind, const DeskTableSetting* setting = nullptr) {
  LineWriter out;
  const DocumentGeometry& geometry = GeometryOf(kind);
  const TextAreaGeometry& area = geometry.textArea;
  const std::string& rule = Cp932Literal(u8"%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%%");  // 31 signs
  out.Line(Cp932Literal(u8"%% "), Cp932Literal(ProgramSignature));
  if (!geometry.description.empty()) out.Line(Cp932Literal(geometry.description));
  out.Line("\\documentclass[12pt,", geometry.paper.classOption, geometry.paper.landscape ? ",landscape" : "",
           "]{jarticle}");
  if (setting && setting->condensedWidthPoints > 0) out.Line("\\usepackage[dvipdfmx]{graphicx}");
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
  // "\Bf" sets the desk texts: in the size the geometry names, or in the
  // size in force; a narrowed table names its own.
  std::optional<FontSize> bold = geometry.boldSize;
  if (setting && setting->deskText.command != DeskTextSize(geometry).command) bold = setting->deskText;
  if (bold) out.Line("\\def\\Bf{\\", bold->command, "\\bfseries}");
  else out.Line("\\def\\Bf{\\bfseries}");
  if (geometry.rubyAboveNames) {
    for (auto line : RubyFontChoice) out.Line(Cp932Literal(line));
    out.Line("\\def\\rubyfont{\\", setting ? setting->rubyText.command : geometry.rubyText.command, "}");
    for (auto line : RubyMacro) out.Line(Cp932Literal(line));
  }
  out.Line(rule);
  out.Line("\\begin{document}");
  if (geometry.emptyLineAfterBegin) out.Line("");
  out.Line("\\", geometry.bodyText.command);
  return out.Take();
}

}  // namespace

void WritePreamble(LineWriter& out, DocumentKind kind) {
  // A kind's geometry never changes: each preamble is written once.
  static const std::string preambles[] = {  // in the order of DocumentKind
      PreambleOf(DocumentKind::LotterySlips), PreambleOf(DocumentKind::SeatNumberSheet),
      PreambleOf(DocumentKind::SeatingChart), PreambleOf(DocumentKind::SeatingChartRuby)};
  out.Lines(preambles[static_cast<std::size_t>(kind)]);
}

void WritePreamble(LineWriter& out, DocumentKind kind, const DeskTableSetting& setting) {
  const DocumentGeometry& geometry = GeometryOf(kind);
  if (!geometry.deskTable || setting == OwnDeskTableSetting(geometry)) return WritePreamble(out, kind);
  out.Lines(PreambleOf(kind, &setting));
}

namespace {

// How TeX's special characters are written so that they print as themselves;
// < > | would print other glyphs in pLaTeX's default font encoding.
constexpr std::string_view SpecialCharacter(char c) {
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

// The printable ASCII characters that print as they stand.
constexpr std::array<bool, 0x80> PlainAscii = [] {
  std::array<bool, 0x80> plain{};
  for (int c = 0x20; c < 0x7F; ++c) plain[static_cast<std::size_t>(c)] = SpecialCharacter(static_cast<char>(c)).empty();
  return plain;
}();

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
      if (b < 0x80) {
        if (!PlainAscii[b]) break;
        ++run;
      } else if (run + 1 < cp932.size() && IsJisX0208(b, static_cast<unsigned char>(cp932[run + 1]))) {
        run += 2;  // IsJisX0208 holds only for a lead byte and its trail byte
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

std::string TexEscaper::Finished(std::string document) const {
  if (!needsOtf_) return document;
  const std::size_t classLine = document.find("\\documentclass");
  const std::size_t lineEnd = document.find("\r\n", classLine);
  if (classLine == std::string::npos || lineEnd == std::string::npos) return document;
  document.insert(lineEnd + 2, "\\usepackage{otf}\r\n");
  return document;
}

JapaneseFaces FacesOf(DocumentKind kind, const DocumentContent& content) {
  // The slips' title stands in a comment, yet a character of it outside JIS
  // X 0208 loads the otf package there too.
  TexEscaper tex;
  std::string written;
  const auto write = [&](std::string_view text) {
    written.clear();
    tex.AppendTo(written, text);
  };
  write(content.title);
  for (const std::vector<DeskContent>& page : content.pages) {
    for (const DeskContent& desk : page) {
      if (tex.NeedsOtf()) break;
      if (kind == DocumentKind::SeatingChartRuby) {
        if (!desk.occupied) continue;
        for (const std::string* text : {&desk.surname, &desk.givenName, &desk.kanaSurname, &desk.kanaGivenName}) {
          write(*text);
        }
      } else if (kind == DocumentKind::SeatNumberSheet || desk.occupied) {
        write(desk.text);
      }
    }
  }
  return tex.NeedsOtf() ? JapaneseFaces::Otf : JapaneseFaces::Jarticle;
}

std::string CondensedTextOpening(const DeskTableSetting& setting) {
  return "\\resizebox{" + WrittenFigure(setting.condensedWidthPoints) + "pt}{\\height}{";
}

std::string TableHead(int columns) {
  std::string head = "\\begin{tabular}{|";
  for (int column = 0; column < columns; ++column) head += "c|";
  return head + "}\\hline";
}

}  // namespace kumoza
