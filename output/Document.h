#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/formats/TextFile.h"

namespace kumoza {

// The four LaTeX documents the program writes.
enum class DocumentKind { LotterySlips, SeatNumberSheet, SeatingChart, SeatingChartRuby };

// The paper a document is laid out for, as options of dvipdfmx: the sheet JIS
// B5 portrait, the slips A4 portrait, the charts JIS B5 landscape. The
// "b5paper" of jarticle is JIS B5 (182 × 257 mm); dvipdfmx's own "b5" is the
// smaller ISO B5, so the size is given in millimetres.
std::vector<std::string> PaperOptions(DocumentKind kind);

// The width of a document's text (its "\textwidth") in TeX points.
double TextWidthPoints(DocumentKind kind);

// A document that a command has written, ready to be typeset.
struct WrittenDocument {
  std::string path;
  DocumentKind kind;
  bool operator==(const WrittenDocument&) const = default;
};

// Writes the preamble shared by every document, from the first comment line
// through "\begin{document}" and "\large", with the values of `kind`.
void WritePreamble(LineWriter& out, DocumentKind kind);

// Every data text (the title, names, readings) passes through one of these on
// its way into a document, so that it prints as typed. It works character by
// character on CP932, never byte by byte: the second byte of 表 or ソ is the
// byte of "\\" and stays as it is.
// - TeX's special characters become commands that print them (% → \%,
//   \ → \textbackslash{}, < → \textless{}, …).
// - A control character (a byte below 0x20, such as a tab or a line break,
//   and DEL) becomes a space.
// - A character outside JIS X 0208 (the NEC and IBM extensions of CP932, such
//   as 髙, 﨑, ①) and a half-width katakana, which pLaTeX cannot read from
//   Shift_JIS, becomes \UTF{XXXX} with its Unicode code point; a byte that is
//   no character at all becomes \UTF{FFFD}, so it can never join the
//   document's next byte. The document then needs the otf package.
class TexEscaper {
 public:
  std::string operator()(std::string_view cp932);

  // The length in bytes of the character of `cp932` that begins at `at`, as
  // the escaper reads it: two for a lead byte followed by a trail byte,
  // otherwise one.
  static std::size_t CharacterLength(std::string_view cp932, std::size_t at);

  // The document built in `out`, with "\usepackage{otf}" directly after its
  // "\documentclass" line when a text needed it; otherwise unchanged.
  std::string Finish(const LineWriter& out) const;

 private:
  bool needsOtf_ = false;
};

// The head of a desk table: "\begin{tabular}{|c|c|…|}\hline" with one "c|" per column.
std::string TableHead(int columns);

}  // namespace kumoza
