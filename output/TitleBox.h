#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/formats/TextFile.h"
#include "output/Document.h"
#include "output/DocumentGeometry.h"

namespace kumoza {

// How a framed title is set: in one line at the largest of the sizes
// "huge", "LARGE", "Large", "large", "normalsize" at which the whole line fits
// the text width; when it fits at none of them, at "normalsize" in rows, each
// filled as far as it fits.
struct TitleLayout {
  std::string_view size;          // the size command without its backslash
  std::vector<std::string> rows;  // the escaped title; one row when it fits on one line
  std::vector<std::string> plainRows;  // the same rows as typed (CP932), for a drawer
  bool subtitleOnOwnRow = false;  // rows only: the subtitle does not fit after the last row
  bool inRows = false;            // set in rows at the smallest size
};

// Chooses the layout of `title` (CP932), followed in the same box by
// `subtitle` (CP932, TeX that prints as it stands; may be empty), within a text
// width of `textWidthPoints` TeX points. The title passes through `tex`.
TitleLayout LayOutTitle(std::string_view title, std::string_view subtitle, double textWidthPoints, TexEscaper& tex);

// The width in TeX points that `text` (CP932, as the escaper writes it) is
// taken to have in bold at `size` ("huge" … "normalsize"): never less than
// pLaTeX sets it.
double TitleWidthPoints(std::string_view text, std::string_view size);
// The same at any size in TeX points: how wide pLaTeX sets a text in a desk,
// never less.
double TypesetWidthPoints(std::string_view text, double points);
// How wide pLaTeX sets a reading above a name at `points` (\tiny,
// \scriptsize or \footnotesize): its Japanese as in a desk, its Latin letters
// and figures in the roman face of that size, not in bold.
double ReadingWidthPoints(std::string_view text, double points);

// How high above its baseline and how deep below pLaTeX sets `text` (CP932,
// as the escaper writes it) at `points` in a document set in `faces`: its
// tallest and its deepest character (cmbx12's and cmr10's figures for other
// text, the larger of the two); nothing for a text without a printed
// character.
BoxExtent TypesetExtentPoints(std::string_view text, double points, JapaneseFaces faces);

// Writes the framed bold title of a document. A title that fits at "huge" is
// written as ever: "\fbox{\huge\bfseries " + title + "}" on one line, or with a
// subtitle the title line, an empty line and subtitle + "}". A title that fits
// at a smaller size is written the same way with that size; one that fits at
// none is written as the rows of a one-column table without rules.
void WriteTitleBox(LineWriter& out, std::string_view title, std::string_view subtitle, double textWidthPoints,
                   TexEscaper& tex);

}  // namespace kumoza
