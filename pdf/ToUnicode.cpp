/*
 * Builds a map from the CIDs of a document's Japanese characters back to Unicode and appends it to
 * a finished PDF. A CMap resource is first parsed into a code-to-CID table; the document's bytes
 * are then scanned for characters, whose codes are looked up in such tables. The resulting CMap
 * text goes into the PDF as one new compressed object that the Type0 fonts refer to. An empty
 * result at one stage leads to an empty result at the next, so the functions can be chained
 * without checks.
 */
#include "pdf/ToUnicode.h"

#include <QRegularExpression>
#include <QString>
#include <map>

#include "core/text/Sjis.h"

namespace kumoza {
namespace {

std::uint32_t Hex(const QString& digits) { return digits.toUInt(nullptr, 16); }

// The JIS X 0208 code of a CP932 character of that set.
std::uint32_t JisCode(unsigned char lead, unsigned char trail) {
  // CP932 packs two rows of 94 cells under each lead byte, and the leads jump from 0x9F to 0xE0,
  // hence the two bases. Trails from 0x9F on belong to the even row; the odd row skips trail 0x7F,
  // so its cells shift by one from 0x80. For 0x82 0xA0, rowPair is 1, row 4 and cell 2, which
  // gives 0x2422.
  const int rowPair = lead <= 0x9F ? lead - 0x81 : lead - 0xC1;
  const bool evenRow = trail >= 0x9F;
  const int row = rowPair * 2 + (evenRow ? 2 : 1);
  const int cell = evenRow ? trail - 0x9E : (trail <= 0x7E ? trail - 0x3F : trail - 0x40);
  return static_cast<std::uint32_t>((row + 0x20) << 8 | (cell + 0x20));
}

// A character above U+FFFF comes out as a surrogate pair, eight digits: U+20BB7 gives D842DFB7.
QByteArray Utf16Hex(char32_t character) {
  QString utf16 = QString::fromUcs4(&character, 1);
  QByteArray hex;
  for (QChar unit : utf16) hex += QByteArray::number(unit.unicode(), 16).rightJustified(4, '0').toUpper();
  return hex;
}

}  // namespace

CidsByCode ReadCidCMap(const QByteArray& cmap) {
  CidsByCode cids;
  const QString text = QString::fromLatin1(cmap);
  // The backreference makes a block end at the keyword of its own kind, and the lazy match keeps
  // two blocks from being taken as one.
  static const QRegularExpression block(QStringLiteral("begincid(range|char)(.*?)endcid\\1"),
                                        QRegularExpression::DotMatchesEverythingOption);
  static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\d+)"));
  static const QRegularExpression single(QStringLiteral("<([0-9A-Fa-f]+)>\\s*(\\d+)"));
  for (auto blocks = block.globalMatch(text); blocks.hasNext();) {
    const QRegularExpressionMatch found = blocks.next();
    const QString lines = found.captured(2);
    if (found.captured(1) == QStringLiteral("range")) {
      for (auto entries = range.globalMatch(lines); entries.hasNext();) {
        const QRegularExpressionMatch entry = entries.next();
        const std::uint32_t first = Hex(entry.captured(1)), last = Hex(entry.captured(2));
        const std::uint32_t cid = entry.captured(3).toUInt();
        // A line <2121> <217E> 633 gives code 0x2123 the CID 635. A range of more than 0x10000
        // codes is skipped whole, and one whose end lies before its start adds nothing.
        for (std::uint32_t code = first; code <= last && last - first < 0x10000; ++code) cids[code] = cid + code - first;
      }
    } else {
      for (auto entries = single.globalMatch(lines); entries.hasNext();) {
        const QRegularExpressionMatch entry = entries.next();
        cids[Hex(entry.captured(1))] = entry.captured(2).toUInt();
      }
    }
  }
  return cids;
}

QByteArray ToUnicodeCMap(const QByteArray& tex, const DocumentCMaps& maps) {
  std::map<std::uint32_t, char32_t> characters;  // by CID; the first character found for a CID stays
  // A code without a CID is dropped silently. JIS text is noted before the \UTF commands, so it
  // wins where both lead to one CID.
  const auto note = [&](const CidsByCode& cids, std::uint32_t code, char32_t character) {
    if (auto cid = cids.find(code); cid != cids.end()) characters.emplace(cid->second, character);
  };
  for (qsizetype i = 0; i < tex.size(); ++i) {
    const auto lead = static_cast<unsigned char>(tex[i]);
    if (!IsCp932LeadByte(lead) || i + 1 >= tex.size()) continue;
    const auto trail = static_cast<unsigned char>(tex[i + 1]);
    if (!IsCp932TrailByte(trail)) continue;
    // The trail byte is consumed even when the pair is then skipped; read again, it could pass for
    // a lead byte and shift the pairing of what follows.
    ++i;
    if (!IsJisX0208(lead, trail)) continue;
    const char pair[] = {static_cast<char>(lead), static_cast<char>(trail)};
    if (auto character = Cp932CodePoint(std::string_view(pair, 2))) note(maps.fromJis, JisCode(lead, trail), *character);
  }
  static const QRegularExpression utf(QStringLiteral("\\\\UTF\\{([0-9A-Fa-f]{4,5})\\}"));
  for (auto commands = utf.globalMatch(QString::fromLatin1(tex)); commands.hasNext();) {
    const std::uint32_t code = Hex(commands.next().captured(1));
    // The pattern admits five digits, but a code above 0xFFFF is passed over: \UTF{9AD9} is looked
    // up, \UTF{20BB7} is not.
    if (code <= 0xFFFF) note(maps.fromUnicode, code, static_cast<char32_t>(code));
  }
  if (characters.empty()) return {};

  QByteArray cmap =
      "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
  // At most 100 entries to a block.
  auto entry = characters.begin();
  while (entry != characters.end()) {
    QByteArray lines;
    int count = 0;
    for (; entry != characters.end() && count < 100; ++entry, ++count) {
      lines += '<' + QByteArray::number(entry->first, 16).rightJustified(4, '0').toUpper() + "> <" +
               Utf16Hex(entry->second) + ">\n";
    }
    cmap += QByteArray::number(count) + " beginbfchar\n" + lines + "endbfchar\n";
  }
  cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
  return cmap;
}

QByteArray WithToUnicode(const QByteArray& pdf, const QByteArray& toUnicode) {
  if (toUnicode.isEmpty()) return {};
  const QString text = QString::fromLatin1(pdf);  // one character a byte: offsets stay byte offsets
  // The last trailer and the cross-reference table it closes.
  static const QRegularExpression trailer(QStringLiteral("trailer\\s*(<<.*>>)\\s*startxref\\s*(\\d+)\\s*%%EOF\\s*$"),
                                          QRegularExpression::DotMatchesEverythingOption);
  const qsizetype lastTrailer = text.lastIndexOf(QStringLiteral("trailer"));
  if (lastTrailer < 0) return {};
  const QRegularExpressionMatch end =
      trailer.match(text, lastTrailer, QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
  if (!end.hasMatch()) return {};
  QString trailerDictionary = end.captured(1);
  static const QRegularExpression sizeEntry(QStringLiteral("/Size\\s*(\\d+)"));
  const QRegularExpressionMatch size = sizeEntry.match(trailerDictionary);
  if (!size.hasMatch() || trailerDictionary.contains(QStringLiteral("/XRefStm"))) return {};
  // /Size is one more than the highest object number, so it is the first free one: with /Size 42
  // the map becomes object 42 and the new size is 43.
  const int mapNumber = size.captured(1).toInt();

  static const QRegularExpression type0Font(
      QStringLiteral("(?<![0-9])(\\d+)\\s+0\\s+obj\\s*(<<\\s*/Type\\s*/Font\\s*/Subtype\\s*/Type0\\b.*?>>)\\s*endobj"),
      QRegularExpression::DotMatchesEverythingOption);
  QByteArray update = pdf.endsWith('\n') ? QByteArray() : QByteArray("\n");
  std::map<int, qsizetype> offsets;
  const QByteArray compressed = qCompress(toUnicode).mid(4);  // without Qt's length: a zlib stream
  offsets[mapNumber] = pdf.size() + update.size();
  update += QByteArray::number(mapNumber) + " 0 obj\n<</Filter/FlateDecode/Length " +
            QByteArray::number(compressed.size()) + ">>\nstream\n" + compressed + "\nendstream\nendobj\n";
  for (auto fonts = type0Font.globalMatch(text); fonts.hasNext();) {
    const QRegularExpressionMatch font = fonts.next();
    const QString dictionary = font.captured(2);
    if (dictionary.contains(QStringLiteral("/ToUnicode"))) continue;
    const int number = font.captured(1).toInt();
    // Reusing the font's number makes this copy replace the old object for readers, which take the
    // newest table first.
    offsets[number] = pdf.size() + update.size();
    update += QByteArray::number(number) + " 0 obj\n<</ToUnicode " + QByteArray::number(mapNumber) + " 0 R" +
              dictionary.mid(2).toLatin1() + "\nendobj\n";
  }
  if (offsets.size() < 2) return {};  // no font to give it to

  const qsizetype table = pdf.size() + update.size();
  update += "xref\n";
  // Each object gets its own one-entry subsection, as the numbers need not be consecutive. An
  // entry must be exactly 20 bytes, hence the space before the line feed.
  for (const auto& [number, offset] : offsets) {
    update += QByteArray::number(number) + " 1\n" + QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
  }
  trailerDictionary.replace(size.capturedStart(0), size.capturedLength(0),
                            QStringLiteral("/Size %1").arg(mapNumber + 1));
  // /Prev goes just inside the closing >> and points to the older table, where readers find the
  // objects not listed here.
  trailerDictionary.insert(trailerDictionary.size() - 2, QStringLiteral("/Prev %1").arg(end.captured(2)));
  update += "trailer\n" + trailerDictionary.toLatin1() + "\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
  return pdf + update;
}

}  // namespace kumoza
