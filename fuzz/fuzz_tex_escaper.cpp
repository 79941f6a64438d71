// The TeX escaper on arbitrary bytes as CP932 data text (a title, a name, a
// reading). Its output is read back by a small inverse of every escape it
// writes; that must give the input back character by character (a control
// character as a space), and find no TeX special character left bare:
// # $ % & _ { } \ ~ ^ < > | appear only inside the escapes, and no control
// character (a line break would end the comment a title stands in). The
// output is walked as CP932 characters, since the second byte of a character
// such as 表 or ソ is the byte of "\".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/text/Sjis.h"
#include "output/Document.h"

using namespace kumoza;
using fuzz::Require;

namespace {

// One character of the text: its CP932 bytes as they stand in a document,
// or the code point of a \UTF command.
struct Character {
  std::string bytes;
  std::optional<char32_t> utf;
};

constexpr std::string_view Specials = "#$%&_{}\\~^<>|";

// The escapes written for the special characters.
struct Escape {
  std::string_view text;
  char character;
};
constexpr Escape Escapes[] = {
    {"\\#", '#'},
    {"\\$", '$'},
    {"\\%", '%'},
    {"\\&", '&'},
    {"\\_", '_'},
    {"\\{", '{'},
    {"\\}", '}'},
    {"\\textbackslash{}", '\\'},
    {"\\textasciitilde{}", '~'},
    {"\\textasciicircum{}", '^'},
    {"\\textless{}", '<'},
    {"\\textgreater{}", '>'},
    {"\\textbar{}", '|'},
};

bool IsUpperHex(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'); }

// Reads the escaper's output back; aborts at a special character left bare,
// at a command it does not write, and at a byte beyond ASCII that is no
// character of JIS X 0208 (which pLaTeX reads from Shift_JIS).
std::vector<Character> Unescaped(std::string_view tex) {
  std::vector<Character> characters;
  for (std::size_t i = 0; i < tex.size();) {
    const auto byte = static_cast<unsigned char>(tex[i]);
    if (byte >= 0x80) {
      Require(IsCp932LeadByte(byte) && i + 1 < tex.size() &&
                  IsJisX0208(byte, static_cast<unsigned char>(tex[i + 1])),
              "a byte beyond ASCII outside a JIS X 0208 character");
      characters.push_back({std::string(tex.substr(i, 2)), std::nullopt});
      i += 2;
      continue;
    }
    if (tex[i] != '\\') {
      Require(Specials.find(tex[i]) == std::string_view::npos, "a TeX special character left bare");
      Require(byte >= 0x20 && byte != 0x7F, "a control character left in the document");
      characters.push_back({std::string(1, tex[i]), std::nullopt});
      ++i;
      continue;
    }
    const std::string_view rest = tex.substr(i);
    bool matched = false;
    for (const Escape& escape : Escapes) {
      if (rest.substr(0, escape.text.size()) == escape.text) {
        characters.push_back({std::string(1, escape.character), std::nullopt});
        i += escape.text.size();
        matched = true;
        break;
      }
    }
    if (matched) continue;
    // \UTF{XXXX}: four to six upper-case hexadecimal digits.
    Require(rest.substr(0, 5) == "\\UTF{", "a backslash that starts no escape of the escaper");
    std::size_t end = 5;
    char32_t code = 0;
    while (end < rest.size() && IsUpperHex(rest[end]) && end < 11) {
      code = code * 16 + static_cast<char32_t>(rest[end] <= '9' ? rest[end] - '0' : rest[end] - 'A' + 10);
      ++end;
    }
    Require(end - 5 >= 4 && end < rest.size() && rest[end] == '}', "a \\UTF command that is not closed after its digits");
    characters.push_back({std::string(), code});
    i += end + 1;
  }
  return characters;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  TexEscaper escape;
  const std::string tex = escape(text);
  const std::vector<Character> back = Unescaped(tex);

  // The input walked as CP932 characters: a lead byte and a trail byte after
  // it are one character, every other byte one of its own.
  std::size_t k = 0;
  for (std::size_t i = 0; i < text.size(); ++k) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const bool pair = IsCp932LeadByte(lead) && i + 1 < text.size() &&
                      IsCp932TrailByte(static_cast<unsigned char>(text[i + 1]));
    const std::string_view character = text.substr(i, pair ? 2 : 1);
    i += character.size();
    Require(k < back.size(), "the escaped text has fewer characters than its input");
    const Character& got = back[k];
    if (lead < 0x20 || lead == 0x7F) {
      // A control character prints as a space.
      Require(!got.utf && got.bytes == " ", "a control character not written as a space");
    } else if (lead < 0x80 || (pair && IsJisX0208(lead, static_cast<unsigned char>(character[1])))) {
      // ASCII and JIS X 0208 come back as the very bytes.
      Require(!got.utf && got.bytes == character, "a character changed by escaping");
      if (pair) Require(fuzz::Cp932CharacterOf(character).has_value(), "a JIS X 0208 code that is no CP932 character");
    } else {
      // Anything else prints through its code point; bytes that are no
      // character at all as U+FFFD.
      Require(got.utf.has_value(), "a character beyond JIS X 0208 left as bytes");
      Require(*got.utf == fuzz::Cp932CharacterOf(character).value_or(U'\uFFFD'), "\\UTF names another character");
    }
  }
  Require(k == back.size(), "the escaped text has more characters than its input");

  // The otf package is added exactly when a \UTF command was written.
  LineWriter out;
  WritePreamble(out, DocumentKind::SeatingChart);
  out.Line(tex);
  out.Line("\\end{document}");
  const std::string document = escape.Finish(out);
  const bool utf = tex.find("\\UTF{") != std::string::npos;
  const std::size_t otf = document.find("\\usepackage{otf}\r\n");
  Require(utf == (otf != std::string::npos), "the otf package without \\UTF, or \\UTF without it");
  if (utf) {
    Require(otf > document.find("\\documentclass") && document.find("\\usepackage{otf}", otf + 1) == std::string::npos,
            "the otf package not once after the document class");
    Require(document.substr(0, otf) + document.substr(otf + 18) == out.Text(), "the document changed beyond the otf line");
  } else {
    Require(document == out.Text(), "a document without \\UTF changed");
  }
  return 0;
}
