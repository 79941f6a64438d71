// The text of a drawn PDF copies as typed: every character CP932 holds comes
// back from the PDF as itself, whichever faces the system draws it in and
// however its font engine names them; never as a look-alike such as the
// Kangxi radical ⽥ for 田.

#include <QBuffer>
#include <QTest>
#include <set>

#if __has_include(<QPdfDocument>)
#include <QPdfDocument>
#define KUMOZA_READS_PDFS 1
#endif

#include "core/text/Sjis.h"
#include "output/DocumentGeometry.h"
#include "pdf/DrawnPdfMaker.h"
#include "ui/DrawnPages.h"

using namespace kumoza;
using namespace kumoza::test;

class TestDrawnText : public QObject {
  Q_OBJECT

 private slots:
  // Every character CP932 holds outside its private area (JIS X 0208, NEC
  // row 13, the NEC-selected and IBM extensions, half-width katakana), as
  // names on a chart, comes back from the PDF's text as itself.
  void testEveryCp932CharacterReadsBackAsItself() {
    std::vector<std::string> characters;  // CP932 bytes, one character each
    std::set<char32_t> seen;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        const std::string character{char(lead), char(trail)};
        const auto code = Cp932CodePoint(character);
        if (!code || (*code >= 0xE000 && *code <= 0xF8FF) || !seen.insert(*code).second) continue;
        characters.push_back(character);
      }
    }
    for (int kana = 0xA1; kana <= 0xDF; ++kana) characters.push_back(std::string(1, char(kana)));
    QCOMPARE(int(characters.size()), 7389);
    // Names of 16 characters, in an order that is not the code's, on a
    // chart as large as it takes.
    std::vector<std::string> names;
    for (std::size_t i = 0; i < characters.size(); i += 16) {
      std::string name;
      for (std::size_t k = i; k < std::min(i + 16, characters.size()); ++k) name += characters[(k * 7919) % characters.size()];
      names.push_back(name);
    }
    const int perPage = 12 * 12;
    // The text as a reader of the PDF copies it: through each font's
    // ToUnicode map (and, where Qt's PDF module is built, as it reads it).
    QString read;
#ifdef KUMOZA_READS_PDFS
    QString readByQtPdf;
#endif
    for (std::size_t first = 0; first < names.size(); first += perPage) {
      DocumentContent content;
      content.title = Cp932Literal(u8"文字");
      content.columns = 12;
      content.rows = 12;
      content.pages.assign(2, std::vector<DeskContent>(perPage));
      for (std::size_t k = 0; k < static_cast<std::size_t>(perPage) && first + k < names.size(); ++k) {
        content.pages[0][k] = {names[first + k], {}, {}, {}, {}, true};
      }
      const QByteArray pdf = DrawnPdfMaker::Draw({QString(), DocumentKind::SeatingChart, content});
      QVERIFY(!pdf.isEmpty());
      const std::vector<PdfPageRead> pages = PdfPagesRead(pdf);
      QCOMPARE(int(pages.size()), 2);
      for (const PdfPageRead& page : pages) read += page.text;
#ifdef KUMOZA_READS_PDFS
      QBuffer buffer;
      buffer.setData(pdf);
      buffer.open(QIODevice::ReadOnly);
      QPdfDocument document;
      document.load(&buffer);
      QCOMPARE(document.status(), QPdfDocument::Status::Ready);
      for (int page = 0; page < document.pageCount(); ++page) readByQtPdf += document.getAllText(page).text();
#endif
    }
    const auto check = [&](const QString& text, const QString& reader) {
      // Each character read back as itself (the ideographic space is a
      // blank and prints nothing).
      QStringList missing;
      for (const std::string& character : characters) {
        const QString expected = QString::fromStdString(DecodeCp932(character));
        if (expected != QStringLiteral("\u3000") && !text.contains(expected)) missing << expected;
      }
      // No look-alike instead: CP932 has no radical of the Kangxi or CJK
      // radical blocks, nor does a chart print the replacement character.
      QStringList lookAlikes;
      for (uint c : text.toUcs4()) {
        if ((c >= 0x2E80 && c <= 0x2FDF) || c == 0xFFFD) lookAlikes << QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
      }
      lookAlikes.removeDuplicates();
      // Named by code too: a Windows console shows few of them.
      const auto named = [](const QStringList& list) {
        QStringList names;
        for (const QString& c : list.mid(0, 20)) names << c + QStringLiteral(" U+%1").arg(c.toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper();
        return names.join(QStringLiteral(", "));
      };
      QVERIFY2(missing.isEmpty() && lookAlikes.isEmpty(),
               qPrintable(reader + QStringLiteral(": %1 characters not read back: ").arg(missing.size()) +
                          named(missing) +
                          QStringLiteral("; %1 read instead: ").arg(lookAlikes.size()) +
                          named(lookAlikes)));
    };
    check(read, QStringLiteral("the ToUnicode maps"));
    if (QTest::currentTestFailed()) return;
#ifdef KUMOZA_READS_PDFS
    check(readByQtPdf, QStringLiteral("Qt PDF"));
#endif
  }
};

QTEST_MAIN(TestDrawnText)
#include "test_drawn_text.moc"
