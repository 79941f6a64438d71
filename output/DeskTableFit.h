#pragma once

#include <string>
#include <vector>

#include "output/Document.h"
#include "output/DocumentGeometry.h"

namespace kumoza {

// The subtitle that follows the title in its frame: "(座席番号)" on the sheet,
// none on the charts (CP932).
const std::string& SubtitleOf(DocumentKind kind);

// The framed title set on one line: the title, then the subtitle after a
// blank unless the title ends in a double-byte character (CP932).
std::string OneLineTitleText(const std::string& title, const std::string& subtitle);

// The framed title of a page of the sheet or a chart, laid out as the writer
// lays it out: its height above and depth below the baseline, frame included,
// in the document's Japanese faces.
BoxExtent TitleExtent(const DocumentGeometry& geometry, const std::string& title, JapaneseFaces faces);

// How wide pLaTeX sets the text of a desk (never less) with `setting`: the
// number, the full name, or each name under its reading with a full-width
// space between them; a text condensed to the setting's width takes that.
double DeskTextWidthPoints(const DocumentGeometry& geometry, const DeskTableSetting& setting, const DeskContent& desk);

// How much the text of a desk is condensed across with `setting`: its set
// width over its own, 1 for a text that keeps its width.
double DeskTextCondensing(const DocumentGeometry& geometry, const DeskTableSetting& setting, const DeskContent& desk);

// The widest desk text of each column of the table on `page`.
std::vector<double> ColumnTextWidthsPoints(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                                           const DocumentContent& content, int page);

// How high above and how deep below its baseline pLaTeX sets the text of a
// desk with `setting`: a name under its reading reaches as high as the name
// and the whole reading above it.
BoxExtent DeskTextExtent(const DocumentGeometry& geometry, const DeskTableSetting& setting, const DeskContent& desk,
                         JapaneseFaces faces);

// The tallest and deepest desk text of each row of the table on `page`.
std::vector<BoxExtent> RowTextExtents(const DocumentGeometry& geometry, const DeskTableSetting& setting,
                                      const DocumentContent& content, int page, JapaneseFaces faces);

// How the desk table of `content` is set so that every page prints whole on
// its sheet of paper, inside the text area, one sheet to a page:
// - A table that fits as the geometry sets it keeps the geometry's setting,
//   and its document its bytes.
// - Otherwise the desk texts keep their size while narrower padding on
//   either side of them (down to 0.05in, in steps of 0.01in) lets the table
//   fit the text width, and lower rows (\arraystretch down to what the
//   texts need, in steps of 0.05) let it fit under the title on one sheet.
// - When the narrowest padding or the lowest rows are not enough, the desk
//   texts take the next smaller size of jsize12 (\LARGE, \Large, \large,
//   \normalsize for the numbers; \normalsize, \small, \footnotesize,
//   \scriptsize, \tiny for the names), and the same is tried again. The
//   readings stand three sizes below their names (\footnotesize under
//   \large), never below \tiny.
// - A table still too wide at the smallest size and the narrowest padding
//   condenses its widest desk texts across (\resizebox, the height kept) to
//   one common width: the widest that lets the table fill the text width,
//   narrower texts keeping theirs. So a name or reading of any length stays
//   inside its desk and the page.
DeskTableSetting FitDeskTable(const DocumentGeometry& geometry, const DocumentContent& content);

}  // namespace kumoza
