#pragma once

#include <QByteArray>
#include <cstdint>
#include <unordered_map>

namespace kumoza {

// Which character each glyph of pLaTeX's Japanese text stands for, so that
// the PDF's text copies and searches as typed. dvipdfmx leaves it out for the
// Adobe-Japan1 fonts it embeds (viewers are expected to know that collection,
// and guess wrong for quotes and compatibility ideographs); the typesetter
// adds it.

// CID by code, as a CMap file lists it (its cidrange and cidchar lines).
using CidsByCode = std::unordered_map<std::uint32_t, std::uint32_t>;
CidsByCode ReadCidCMap(const QByteArray& cmap);

// The CMaps dvipdfmx maps the documents' text through.
struct DocumentCMaps {
  CidsByCode fromJis;      // "H": the JIS X 0208 codes of pLaTeX's text
  CidsByCode fromUnicode;  // "UniJIS-UTF16-H": the characters written as \UTF{XXXX}
};

// The ToUnicode CMap of the Japanese characters of a CP932 pLaTeX document:
// its JIS X 0208 characters and its \UTF{XXXX} commands, by their CIDs. Empty
// when it holds none the maps know.
QByteArray ToUnicodeCMap(const QByteArray& tex, const DocumentCMaps& maps);

// `pdf` with `toUnicode` given to each of its Type0 fonts, appended as an
// incremental update (the bytes before stay as they are). The PDF must keep
// its objects outside object streams, with a cross-reference table (dvipdfmx
// -C 0x40). Empty when it is not such a PDF or has no Type0 font without a
// ToUnicode map.
QByteArray WithToUnicode(const QByteArray& pdf, const QByteArray& toUnicode);

}  // namespace kumoza
