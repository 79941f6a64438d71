// The typesetter on its own, with the real pLaTeX and dvipdfmx: the PDF on
// each document's paper, the messages of a document that does not typeset,
// the missing pLaTeX, the time limit, cancelling, and a document that tries to
// read a file outside its folder.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <optional>
#include <set>

#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "output/Document.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "support/Files.h"
#include "support/States.h"
#include "pdf/ToUnicode.h"
#include "pdf/Typesetter.h"

using namespace kumoza;

namespace {

// The u8 literals hold UTF-8, and fromStdString decodes UTF-8, so expected Japanese text stays the
// same whatever the system's locale is.
QString Q(std::u8string_view utf8) { return QString::fromStdString(Utf8(utf8)); }

// A file that cannot be opened reads as empty, the same as an empty file. Callers therefore
// compare the result with bytes that are not empty, so a missing file fails the comparison.
QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opened without QIODevice::Text, so the CP932 bytes and the \r\n line ends reach the disk
// unchanged. A failed QVERIFY leaves only this helper: the test is marked as failed, but its
// caller goes on. The file is closed on return, so a typesetter started next finds all of it.
void WriteBytes(const QString& path, const std::string& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}

// The fonts of the PDF at `path` as pdffonts lists them: name, whether it is
// embedded and whether it has a ToUnicode map ("name: yes yes").
QStringList FontsAndEmbedding(const QString& path) {
  QProcess pdffonts;
  pdffonts.start(QStringLiteral("pdffonts"), {path});
  // The line returned on failure has neither the expected face name nor the ending ": yes yes", so
  // the caller's checks fail and print it. waitForFinished is also false when the program cannot
  // be started.
  if (!pdffonts.waitForFinished(30000) || pdffonts.exitCode() != 0) return {QStringLiteral("pdffonts failed: no")};
  const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  QStringList fonts;
  for (const QString& line : lines.mid(2)) {  // below the heading and its rule
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    // name, type words, encoding, then emb sub uni and the object's number and generation
    if (fields.size() >= 6) {
      // Counted from the end because the type may be several words. "X CID TrueType Identity-H yes
      // yes yes 5 0" has 9 fields: emb is field 9 - 5 = 4 and uni is field 9 - 3 = 6. With "CID
      // Type 0C" there are 10 fields, and the same steps back give 5 and 7.
      fonts << fields.first() + QStringLiteral(": ") + fields.at(fields.size() - 5) + u' ' + fields.at(fields.size() - 3);
    }
  }
  return fonts;
}

// The text of the PDF at `path` as pdftotext reads it (through the fonts'
// ToUnicode maps), without blanks.
QString TextOf(const QString& path) {
  QProcess pdftotext;
  // The final "-" sends the text to standard output instead of a file beside the PDF.
  pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
  if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0) return QStringLiteral("pdftotext failed");
  // Line breaks that pdftotext puts inside a phrase would defeat a plain contains(), so blanks are
  // removed. What is searched for in the result must itself be free of them.
  return QString::fromUtf8(pdftotext.readAllStandardOutput()).remove(QRegularExpression(QStringLiteral("\\s")));
}

// A hand-made document: the head of a slips document, then `body` lines.
std::string HandMade(const std::string& body) {
  return "\\documentclass[12pt,a4paper]{jarticle}\r\n\\begin{document}\r\n" + body + "\\end{document}\r\n";
}

}  // namespace

// Most tests follow one order: write a .tex into `work`, attach the signal spies, call Typeset,
// wait for Finished, then count signals and look at the files. The spies come before Typeset
// because a spy records only what is emitted after it is made. Each Typesetter is local to its
// test, so it is already destroyed when cleanup() looks for leftovers.
class TestTypesetter : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. TMPDIR has to be set before a Typesetter is used, since
  // QDir::tempPath() reads it on Unix and child processes inherit it. A QSKIP here skips every
  // test of the class.
  void initTestCase() {
    // Every private folder of the typesetter lies in our own scratch folder,
    // so that a folder or a process left behind can be found.
    QVERIFY(scratch.isValid());
    const QString temporary = QDir(scratch.path()).filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));
    qputenv("TMPDIR", temporary.toUtf8());
    QVERIFY(QDir::tempPath().startsWith(scratch.path()));
    if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed");
  }

  // A new folder for each test, so no .tex or PDF of an earlier one can satisfy a check. It lies
  // beside "tmp" and not in it, because cleanup() expects "tmp" to be empty while this folder
  // still exists.
  void init() {
    work = std::make_unique<QTemporaryDir>(QDir(scratch.path()).filePath(QStringLiteral("work-XXXXXX")));
    QVERIFY(work->isValid());
  }

  // Runs after each test, failed ones too. The process check covers the whole scratch folder, so
  // it also finds a process working in `work`.
  void cleanup() {
    QVERIFY(QDir(QDir::tempPath()).isEmpty());  // no private folder left
    QVERIFY(test::ProcessesWorkingIn(scratch.path().toStdString()).empty());
  }

  void testEachDocumentGetsItsPdfOnItsPaper() {
    AppState state = test::StateWithGrid({{"1", "2", "3"}, {"4", "500", "5"}});
    // Quotes and compatibility ideographs, which viewers guess wrong without
    // the fonts' ToUnicode maps.
    state.title = Cp932Literal(u8"‘３年’“２組”\uFA10\uFA11～");
    // The name carries 髙, which is outside JIS X 0208, so the charts are also tested with a
    // character that has to be written as \UTF.
    state.roster = {Student{"1", Cp932Literal(u8"髙橋　一郎"), Cp932Literal(u8"髙橋"), Cp932Literal(u8"一郎"), Cp932Literal(u8"たかはし"), Cp932Literal(u8"いちろう"), "1"}};
    state.studentCount = 1;
    state.SetOccupant(1, 0, 0);
    struct Case {
      QString name;
      std::string document;
      DocumentKind kind;
      int pages;
      QSizeF size;  // in points
    };
    // Millimetres to points, at 25.4 mm and 72 points to the inch: JIS B5 is about 515.9 x 728.5
    // and A4 about 595.3 x 841.9. ISO B5, 176 x 250 mm, would be some 17 points narrower than JIS
    // B5, so the tolerance of one point below tells them apart. The charts are landscape, hence
    // transposed().
    const QSizeF jisB5(182 / 25.4 * 72, 257 / 25.4 * 72), a4(210 / 25.4 * 72, 297 / 25.4 * 72);
    const Case cases[] = {
        {QStringLiteral("SekiBan"), SeatNumberSheetText(state), DocumentKind::SeatNumberSheet, 1, jisB5},
        {QStringLiteral("KujiHiki"), LotterySlipsText(state), DocumentKind::LotterySlips, 1, a4},
        {QStringLiteral("Zaseki"), SeatingChartText(state, RubyMode::WithRuby), DocumentKind::SeatingChartRuby, 2,
         jisB5.transposed()},
        {QStringLiteral("Plain"), SeatingChartText(state, RubyMode::WithoutRuby), DocumentKind::SeatingChart, 2,
         jisB5.transposed()},
    };
    // Filled in the order of `cases`, so index i means the same document in both, and in the
    // signals too if they come in order.
    QList<TypesetDocument> documents;
    for (const auto& c : cases) {
      WriteBytes(work->filePath(c.name + QStringLiteral(".tex")), c.document);
      documents.push_back({work->filePath(c.name + QStringLiteral(".tex")), c.kind});
    }
    // Used as any maker of PDFs is.
    Typesetter typesetter;
    PdfMaker& maker = typesetter;
    QSignalSpy started(&maker, &PdfMaker::DocumentStarted), ready(&maker, &PdfMaker::PdfReady),
        failed(&maker, &PdfMaker::DocumentFailed), finished(&maker, &PdfMaker::Finished);
    maker.Typeset(documents);
    // Work must be under way when Typeset returns, and Finished must come later from the event
    // loop: wait() looks for a new emission and would time out on one already made.
    QVERIFY(maker.IsRunning());
    QVERIFY(finished.wait(120000));
    QCOMPARE(failed.count(), 0);
    QCOMPARE(started.count(), 4);
    QCOMPARE(ready.count(), 4);
    QVERIFY(!maker.IsRunning());
    for (int i = 0; i < 4; ++i) {
      const Case& c = cases[i];
      // Signal i is compared with document i, so this also checks that documents are started and
      // finished in the order they were given.
      QCOMPARE(started.at(i).at(0).toString(), documents[i].texPath);
      QCOMPARE(ready.at(i).at(0).toString(), work->filePath(c.name + QStringLiteral(".pdf")));
      // Which bytes the PDF was made from.
      QCOMPARE(ready.at(i).at(1).toByteArray(), PdfMaker::Fingerprint(QByteArray::fromStdString(c.document)));
      QPdfDocument pdf;
      QCOMPARE(pdf.load(work->filePath(c.name + QStringLiteral(".pdf"))), QPdfDocument::Error::None);
      QCOMPARE(pdf.pageCount(), c.pages);
      for (int page = 0; page < c.pages; ++page) {
        const QSizeF size = pdf.pagePointSize(page);
        QVERIFY2(qAbs(size.width() - c.size.width()) < 1 && qAbs(size.height() - c.size.height()) < 1,
                 qPrintable(c.name + QStringLiteral(": %1 x %2").arg(size.width()).arg(size.height())));
      }
      QCOMPARE(ReadAll(documents[i].texPath), QByteArray::fromStdString(c.document));  // the .tex is kept as written
      // Every face travels with the PDF: it prints the same on a PC with other fonts.
      const QStringList fonts = FontsAndEmbedding(work->filePath(c.name + QStringLiteral(".pdf")));
      // The whole font list goes into the failure message, so a face that is not embedded or has
      // no map can be seen by name.
      const QString told = c.name + QStringLiteral(": ") + fonts.join(QStringLiteral(", "));
      QVERIFY2(!fonts.filter(QStringLiteral("HaranoAji")).isEmpty(), qPrintable(told));
      // Comparing the two sizes requires both marks of each font listed. The check before it keeps
      // an empty list from passing, where 0 would equal 0.
      QVERIFY2(fonts.filter(QRegularExpression(QStringLiteral(": yes yes$"))).size() == fonts.size(), qPrintable(told));
      // Its text copies and searches as typed.
      const QString text = TextOf(work->filePath(c.name + QStringLiteral(".pdf")));
      QStringList typed = {Q(u8"氏名")};
      // The slips are searched only for their heading 氏名, the other documents for the title. Two
      // pages mark the charts, which also hold the names; the family and given name are looked for
      // separately because a blank stands between them in the typed name.
      if (c.kind != DocumentKind::LotterySlips) typed = {Q(u8"‘３年’“２組”\uFA10\uFA11～")};
      if (c.pages == 2) typed << Q(u8"髙橋") << Q(u8"一郎");
      if (c.kind == DocumentKind::SeatingChartRuby) typed << Q(u8"たかはし");
      for (const QString& expected : typed) {
        QVERIFY2(text.contains(expected), qPrintable(c.name + QStringLiteral(": ") + expected + QStringLiteral(" in ") + text));
      }
    }
    // A second reader, Qt's own, must find the same name, so the result does not rest on pdftotext
    // alone.
    QPdfDocument chart;
    chart.load(work->filePath(QStringLiteral("Plain.pdf")));
    QVERIFY(chart.getAllText(0).text().contains(Q(u8"髙橋")));
  }

  void testEveryCp932CharacterCopiesBackAsTyped() {
    // All 7,389 characters CP932 holds outside its private area, escaped as
    // the documents write them: JIS X 0208 as it is, the rest as \UTF.
    std::string typed;
    QString expected;
    std::set<char32_t> seen;
    // Adds a character to both strings or to neither, which keeps them in step. Unassigned codes
    // give no character. Some characters have several codes, such as ≒ at 0x81E0 and 0x8790; the
    // set keeps the first, and as lead bytes ascend, that is the JIS X 0208 one.
    const auto add = [&](const std::string& bytes) {
      const std::optional<char32_t> character = Cp932CodePoint(bytes);
      if (!character || (*character >= 0xE000 && *character <= 0xF8FF) || !seen.insert(*character).second) return;
      typed += bytes;
      expected += QString::fromUcs4(&*character, 1);
    };
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
      if (!IsCp932LeadByte(static_cast<unsigned char>(lead))) continue;
      for (int trail = 0x40; trail <= 0xFC; ++trail) {
        if (IsCp932TrailByte(static_cast<unsigned char>(trail))) add({static_cast<char>(lead), static_cast<char>(trail)});
      }
    }
    for (int kana = 0xA1; kana <= 0xDF; ++kana) add(std::string(1, static_cast<char>(kana)));
    // Guards the test itself: a change in the ranges or the filter would otherwise leave
    // characters untested unnoticed. size() counts UTF-16 units, which equals characters here
    // because CP932 has none outside the Basic Multilingual Plane.
    QCOMPARE(expected.size(), 7389);
    TexEscaper escape;
    std::string body;
    for (std::size_t at = 0; at < typed.size();) {  // lines of about 40 characters
      std::size_t end = at;
      // Steps by whole characters, so a line never ends between the two bytes of one. 7,389
      // characters make 184 full lines and a last one of 29.
      for (int count = 0; count < 40 && end < typed.size(); ++count) end += TexEscaper::CharacterLength(typed, end);
      body += escape(std::string_view(typed).substr(at, end - at)) + "\\par\r\n";
      at = end;
    }
    const QString tex = work->filePath(QStringLiteral("all.tex"));
    // The head is written out instead of taken from HandMade because \UTF comes from the otf
    // package, which HandMade does not load.
    WriteBytes(tex, "\\documentclass[12pt,a4paper]{jarticle}\r\n\\usepackage{otf}\r\n\\begin{document}\r\n" + body +
                        "\\end{document}\r\n");
    Typesetter typesetter;
    QSignalSpy ready(&typesetter, &Typesetter::PdfReady), finished(&typesetter, &Typesetter::Finished);
    typesetter.Typeset({{tex, DocumentKind::LotterySlips}});
    QVERIFY(finished.wait(120000));
    QCOMPARE(ready.count(), 1);
    const QString text = TextOf(work->filePath(QStringLiteral("all.pdf")));
    QString missing;
    // Only presence is checked, not order, since the line and page layout decides the order in
    // which text is read. Blanks such as the ideographic space are passed over because they cannot
    // be relied on in extracted text.
    for (QChar character : expected) {
      if (!character.isSpace() && !text.contains(character)) missing += character;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 missing: ").arg(missing.size()) + missing.left(40)));
  }

  void testAPdfThatCannotBeMappedIsKeptAsMade() {
    // The maps are added only to what dvipdfmx writes with -C 0x40; any
    // other PDF is left whole rather than damaged.
    const QByteArray map = ToUnicodeCMap("\x82\xA0", {{{0x2422, 843}}, {}});  // "あ"
    QVERIFY(map.contains("<034B> <3042>"));
    const QByteArray type0 = "4 0 obj\n<</Type/Font/Subtype/Type0/BaseFont/X-Identity-H/Encoding/Identity-H"
                             "/DescendantFonts[5 0 R]>>\nendobj\n";
    // Ends just after "startxref", so each PDF below adds its own offset and end mark. /Size 6
    // says that object numbers 0 to 5 are taken, which makes 6 the next free one.
    const QByteArray table = "xref\n0 1\n0000000000 65535 f \ntrailer\n<</Root 1 0 R/Size 6>>\nstartxref\n";
    struct Case {
      const char* what;
      QByteArray pdf, map;
    };
    const Case cases[] = {
        {"a cross-reference stream", "%PDF-1.5\n" + type0 + "startxref\n9\n%%EOF\n", map},
        {"no Type0 font", "%PDF-1.5\n" + table + "9\n%%EOF\n", map},
        {"a font that has its map", "%PDF-1.5\n" + QByteArray(type0).replace("<<", "<</ToUnicode 3 0 R") + table +
                                        "9\n%%EOF\n", map},
        {"no Japanese character", "%PDF-1.5\n" + type0 + table + "9\n%%EOF\n", ToUnicodeCMap("A\\B", {{{0x2422, 843}}, {}})},
    };
    // An empty result is how WithToUnicode says that it made no mapped PDF. Each case lacks one
    // condition: a classic table, a Type0 font, a font still without a map, or a character to map.
    for (const Case& c : cases) QVERIFY2(WithToUnicode(c.pdf, c.map).isEmpty(), c.what);
    // Appended after the bytes as they were: the font takes the map, the
    // trailer points back at the table before.
    const QByteArray pdf = "%PDF-1.5\n" + type0 + table + "9\n%%EOF\n";
    const QByteArray mapped = WithToUnicode(pdf, map);
    QVERIFY(mapped.startsWith(pdf));
    // The map becomes object 6, the first free number, so /Size rises to 7. Object 4 is written
    // again with a reference to it, and /Prev repeats the 9 that followed the old startxref.
    QVERIFY(mapped.contains("4 0 obj\n<</ToUnicode 6 0 R/Type/Font/Subtype/Type0"));
    QVERIFY(mapped.contains("/Size 7"));
    QVERIFY(mapped.contains("/Prev 9>>"));
    // The new startxref must give the offset of the "x" of the last table; the + 1 steps over the
    // line break matched before it. Searching from the end passes by the old table, which is still
    // in the file.
    QVERIFY(mapped.endsWith("startxref\n" + QByteArray::number(mapped.lastIndexOf("\nxref\n") + 1) + "\n%%EOF\n"));
  }

  void testThePdfIsKnownByTheBytesItWasTypesetFrom() {
    // A document rewritten while its PDF is being made: the PDF is of the
    // bytes that were typeset, and says so.
    const QString tex = work->filePath(QStringLiteral("SekiBan.tex"));
    // Counting to four million keeps pLaTeX busy long enough to be seen running and for the file
    // to be rewritten meanwhile.
    const std::string typeset =
        HandMade("\\count255=0 \\loop\\advance\\count255 by 1 \\ifnum\\count255<4000000 \\repeat A\r\n");
    WriteBytes(tex, typeset);
    Typesetter typesetter;
    QSignalSpy ready(&typesetter, &Typesetter::PdfReady), finished(&typesetter, &Typesetter::Finished);
    typesetter.Typeset({{tex, DocumentKind::SeatNumberSheet}});
    QTRY_VERIFY_WITH_TIMEOUT(!test::ProcessesWorkingIn(QDir::tempPath().toStdString()).empty(), 20000);  // pLaTeX runs
    // Must come after the process has been seen: rewritten earlier, the file could be typeset as
    // "B" and the test would prove nothing.
    WriteBytes(tex, HandMade("B\r\n"));
    // Finished may already have arrived while the events of the wait above were handled; waiting
    // for another one would then time out.
    QVERIFY(finished.count() == 1 || finished.wait(60000));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(1).toByteArray(), Typesetter::Fingerprint(QByteArray::fromStdString(typeset)));
    // The file now holds other bytes than the PDF was made from, so a caller comparing
    // fingerprints can tell that the PDF is out of date.
    QVERIFY(ready.at(0).at(1).toByteArray() != Typesetter::Fingerprint(ReadAll(tex)));
    QCOMPARE(ready.at(0).at(1).toByteArray().size(), 64);  // SHA-256 in hexadecimal
  }

  void testADocumentThatStopsNamesItsErrorAndLineAndKeepsTheOldPdf() {
    const QString tex = work->filePath(QStringLiteral("SekiBan.tex"));
    const QString pdf = work->filePath(QStringLiteral("SekiBan.pdf"));
    WriteBytes(tex, HandMade("A\r\n\\fbox{\\huge\\bfseries \\undefined}\r\n"));
    // Not a real PDF, only bytes to recognise: a failed run must neither replace nor remove what
    // already stands there.
    WriteBytes(pdf, "%PDF- the old one");
    Typesetter typesetter;
    QSignalSpy failed(&typesetter, &Typesetter::DocumentFailed), finished(&typesetter, &Typesetter::Finished),
        ready(&typesetter, &Typesetter::PdfReady);
    typesetter.Typeset({{tex, DocumentKind::SeatNumberSheet}});
    QVERIFY(finished.wait(60000));
    QCOMPARE(ready.count(), 0);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(0).toString(), tex);
    QCOMPARE(failed.at(0).at(1).toString(), Q(u8"SekiBan.tex は pLaTeX で組版できませんでした。\n"
                                              u8"! Undefined control sequence.\n"
                                              u8"（SekiBan.tex の 4 行目で止まりました）\n"
                                              u8"LaTeX ファイルは保存してあります。"));
    QCOMPARE(ReadAll(pdf), QByteArray("%PDF- the old one"));
    QVERIFY(QFile::exists(tex));
  }

  void testTheNextDocumentIsTypesetAfterOneThatFails() {
    const QString bad = work->filePath(QStringLiteral("bad.tex")), good = work->filePath(QStringLiteral("good.tex"));
    // tabular without its column argument makes pLaTeX stop with an error.
    WriteBytes(bad, HandMade("\\begin{tabular}\r\n"));
    WriteBytes(good, HandMade("A\r\n"));
    Typesetter typesetter;
    QSignalSpy failed(&typesetter, &Typesetter::DocumentFailed), ready(&typesetter, &Typesetter::PdfReady),
        finished(&typesetter, &Typesetter::Finished);
    typesetter.Typeset({{bad, DocumentKind::LotterySlips}});
    // Called while the first document is still in work, so it joins the same run: Finished comes
    // once, after both, and the failure of the first does not drop the second.
    typesetter.Typeset({{good, DocumentKind::LotterySlips}});  // waits for the first
    QVERIFY(finished.wait(60000));
    QCOMPARE(finished.count(), 1);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(ready.count(), 1);
    QCOMPARE(ready.at(0).at(0).toString(), work->filePath(QStringLiteral("good.pdf")));
    QVERIFY(!QFile::exists(work->filePath(QStringLiteral("bad.pdf"))));
  }

  void testFailuresWithoutATypesetDocument() {
    struct Case {
      const char* what;
      std::string document;
      bool pdfIsAFolder;
      QString message;
    };
    const Case cases[] = {
        {"no page", HandMade(""), false, Q(u8"x.tex には印刷するページがないため、PDF は作りませんでした。")},
        {"a folder where the PDF goes", HandMade("A\r\n"), true,
         Q(u8"PDF ファイル ") + QDir::toNativeSeparators(work->filePath(QStringLiteral("x.pdf"))) +
             Q(u8" は書き込めませんでした。")},
    };
    for (const auto& c : cases) {
      const QString tex = work->filePath(QStringLiteral("x.tex"));
      WriteBytes(tex, c.document);
      // Clears the folder a case may have made, so the cases do not depend on their order. With no
      // such folder the call just returns false, which is ignored.
      QDir(work->path()).rmdir(QStringLiteral("x.pdf"));
      if (c.pdfIsAFolder) QVERIFY(QDir(work->path()).mkdir(QStringLiteral("x.pdf")));
      Typesetter typesetter;
      QSignalSpy failed(&typesetter, &Typesetter::DocumentFailed), finished(&typesetter, &Typesetter::Finished);
      typesetter.Typeset({{tex, DocumentKind::LotterySlips}});
      QVERIFY2(finished.wait(60000), c.what);
      QCOMPARE(failed.count(), 1);
      QCOMPARE(failed.at(0).at(1).toString(), c.message);
      // isDir() is also false when nothing is there, so for the case without pages this shows only
      // that no folder appeared; the listing after the loop shows that no file did.
      QCOMPARE(QFileInfo(work->filePath(QStringLiteral("x.pdf"))).isDir(), c.pdfIsAFolder);
    }
    // Only x.tex may remain, with no log or half-written PDF, hidden or not. The folder x.pdf is
    // not listed because QDir::Files leaves directories out.
    QCOMPARE(QDir(work->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("x.tex")});
  }

  void testWithoutPlatexOnThePathItsPackageIsNamed() {
    const QString tex = work->filePath(QStringLiteral("SekiBan.tex"));
    WriteBytes(tex, HandMade("A\r\n"));
    const QByteArray path = qgetenv("PATH");
    // Points PATH at a folder that is never created, so no program can be found through it.
    qputenv("PATH", QDir(scratch.path()).filePath(QStringLiteral("empty")).toUtf8());
    const bool available = Typesetter::Available();
    Typesetter typesetter;
    QSignalSpy failed(&typesetter, &Typesetter::DocumentFailed), finished(&typesetter, &Typesetter::Finished);
    typesetter.Typeset({{tex, DocumentKind::SeatNumberSheet}});
    const bool ended = finished.wait(10000);
    // Restored before the first check, because a failing QVERIFY leaves the test at once and would
    // leave the later tests without pLaTeX. That is why `available` and `ended` are kept in
    // variables until then.
    qputenv("PATH", path);
    QVERIFY(!available);
    QVERIFY(ended);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(1).toString(), Typesetter::NotFoundText());
    QVERIFY(Typesetter::NotFoundText().contains(QStringLiteral("texlive-lang-japanese")));
    QVERIFY(QFile::exists(tex));
    QVERIFY(!QFile::exists(work->filePath(QStringLiteral("SekiBan.pdf"))));
  }

  void testCancellingLeavesNoProcessAndNoPdf() {
    const QString tex = work->filePath(QStringLiteral("loop.tex"));
    const QString waiting = work->filePath(QStringLiteral("next.tex"));
    // \x expands to itself without end, so only stopping the process ends this document.
    WriteBytes(tex, HandMade("A\\def\\x{\\x}\\x\r\n"));  // never ends
    WriteBytes(waiting, HandMade("B\r\n"));
    Typesetter typesetter;
    QSignalSpy finished(&typesetter, &Typesetter::Finished), ready(&typesetter, &Typesetter::PdfReady),
        failed(&typesetter, &Typesetter::DocumentFailed);
    typesetter.Typeset({{tex, DocumentKind::LotterySlips}, {waiting, DocumentKind::LotterySlips}});
    QTRY_VERIFY_WITH_TIMEOUT(!test::ProcessesWorkingIn(QDir::tempPath().toStdString()).empty(), 20000);  // pLaTeX runs
    typesetter.Cancel();
    // Checked straight after Cancel, with no event loop in between: when it returns, the process
    // must be gone and Finished already emitted.
    QVERIFY(test::ProcessesWorkingIn(scratch.path().toStdString()).empty());
    QCOMPARE(finished.count(), 1);
    QVERIFY(!typesetter.IsRunning());
    // Lets events run, so that a start of the waiting document still pending would show up in the
    // counts and files below.
    QTest::qWait(300);  // nothing else starts afterwards
    // Cancelling is reported by Finished alone: neither the running document nor the waiting one
    // counts as failed.
    QCOMPARE(ready.count() + failed.count(), 0);
    QCOMPARE(QDir(work->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{QStringLiteral("loop.tex"), QStringLiteral("next.tex")}));
  }

  void testADocumentOverItsTimeLimitIsStopped() {
    const QString tex = work->filePath(QStringLiteral("loop.tex"));
    WriteBytes(tex, HandMade("A\\def\\x{\\x}\\x\r\n"));
    Typesetter typesetter;
    // 1,500 ms, and the message below says 1 秒: the limit is told in whole seconds, rounded down.
    typesetter.SetTimeLimit(std::chrono::milliseconds(1500));
    QSignalSpy failed(&typesetter, &Typesetter::DocumentFailed), finished(&typesetter, &Typesetter::Finished);
    typesetter.Typeset({{tex, DocumentKind::LotterySlips}});
    QVERIFY(finished.wait(30000));
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.at(0).at(1).toString(), Q(u8"loop.tex の組版が 1 秒で終わらなかったため、止めました。PDF は作っていません。"));
    QVERIFY(!QFile::exists(work->filePath(QStringLiteral("loop.pdf"))));
  }

  void testADocumentCannotReadFilesOutsideItsFolder() {
    // A file that the document asks for by its full path, by a path that
    // climbs out of the private folder, and one beside the document's own file.
    WriteBytes(QDir(scratch.path()).filePath(QStringLiteral("secret.tex")), "SECRETWORD\r\n");
    WriteBytes(work->filePath(QStringLiteral("beside.tex")), "BESIDEWORD\r\n");
    // From a private folder directly in "tmp", two steps up lead to the scratch folder, where
    // secret.tex lies; TeX adds the ending .tex itself. "beside" is refused as well, so a document
    // cannot be split over several files in its folder.
    const std::string wanted[] = {QDir(scratch.path()).filePath(QStringLiteral("secret")).toStdString(), "../../secret",
                                  "beside"};
    const QString tex = work->filePath(QStringLiteral("read.tex"));
    for (const std::string& file : wanted) {
      WriteBytes(tex, HandMade("A\\input{" + file + "}B\r\n"));
      Typesetter typesetter;
      QSignalSpy failed(&typesetter, &Typesetter::DocumentFailed), finished(&typesetter, &Typesetter::Finished);
      typesetter.Typeset({{tex, DocumentKind::LotterySlips}});
      QVERIFY(finished.wait(60000));
      QCOMPARE(failed.count(), 1);
      // The same answer is required for all three names, although the files exist: the document
      // learns no more of them than that they were not found.
      QVERIFY2(failed.at(0).at(1).toString().contains(QStringLiteral("not found")), qPrintable(failed.at(0).at(1).toString()));
      QVERIFY(!QFile::exists(work->filePath(QStringLiteral("read.pdf"))));
    }
  }

 private:
  // Created with the test object, before initTestCase changes TMPDIR, so it lies in the system's
  // usual temporary folder. It is declared before `work` and therefore destroyed after it, since
  // the folder of `work` is inside.
  QTemporaryDir scratch;
  std::unique_ptr<QTemporaryDir> work;
};

// A QCoreApplication is enough and needs no display. Its event loop is what lets the spies wait
// for signals.
QTEST_GUILESS_MAIN(TestTypesetter)
#include "test_typesetter.moc"
