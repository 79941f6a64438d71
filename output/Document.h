#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/formats/TextFile.h"
#include "output/DocumentGeometry.h"

namespace kumoza {

// One desk of a printed table, as the data gives it (texts in CP932).
struct DeskContent {
  // The seat-number sheet: the desk's number, empty for a reserved desk. The
  // chart: the student's full name; empty for a desk without a student.
  std::string text;
  // The chart with readings: the surname and the given name, each under its
  // reading.
  std::string surname, givenName, kanaSurname, kanaGivenName;
  bool occupied = false;  // the chart: a student sits here
  bool operator==(const DeskContent&) const = default;
};

// What a document shows, as its writer took it from the data: what a second
// maker draws without reading the .tex.
struct DocumentContent {
  std::string title;  // CP932; the slips carry it in a comment only
  int columns = 0, rows = 0;
  // The desk table page by page (the chart's page 2 turned), each row by row
  // from the top, each row from the left: rows × columns desks.
  std::vector<std::vector<DeskContent>> pages;
  std::vector<std::int32_t> slipNumbers;  // one slip each, in order
  bool operator==(const DocumentContent&) const = default;
};

// A document that a command has written, ready to be typeset.
struct WrittenDocument {
  std::string path;
  DocumentKind kind;
  DocumentContent content;
  bool operator==(const WrittenDocument&) const = default;
};

// Writes the preamble shared by every document, from the first comment line
// through "\begin{document}" and "\large", with the paper, text area and
// faces of the document's geometry.
void WritePreamble(LineWriter& out, DocumentKind kind);
// The same for a desk table set with `setting`: the size "\Bf" sets and the
// readings' size are the setting's; a table that condenses desk texts loads
// graphicx for dvipdfmx.
void WritePreamble(LineWriter& out, DocumentKind kind, const DeskTableSetting& setting);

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
  // The same, appended to `tex`.
  void AppendTo(std::string& tex, std::string_view cp932);

  // The length in bytes of the character of `cp932` that begins at `at`, as
  // the escaper reads it: two for a lead byte followed by a trail byte,
  // otherwise one.
  static std::size_t CharacterLength(std::string_view cp932, std::size_t at);

  // Whether a text so far held a character written as \UTF{XXXX}.
  bool NeedsOtf() const { return needsOtf_; }

  // The document built in `out`, with "\usepackage{otf}" directly after its
  // "\documentclass" line when a text needed it; otherwise unchanged.
  std::string Finish(const LineWriter& out) const { return Finished(std::string(out.Text())); }
  // The same, taking the document out of `out`.
  std::string Finish(LineWriter&& out) const { return Finished(out.Take()); }

 private:
  std::string Finished(std::string document) const;

  bool needsOtf_ = false;
};

// The Japanese faces the document of `kind` showing `content` is set in: the
// otf package's when a text it prints (the title, a name, a reading) holds a
// character written as \UTF{XXXX}, jarticle's own otherwise.
JapaneseFaces FacesOf(DocumentKind kind, const DocumentContent& content);

// The head of a desk table: "\begin{tabular}{|c|c|…|}\hline" with one "c|" per column.
std::string TableHead(int columns);

// A desk text condensed across to the width of `setting`, its height kept:
// "\resizebox{…pt}{\height}{" before the text and "}" after it.
std::string CondensedTextOpening(const DeskTableSetting& setting);

}  // namespace kumoza
