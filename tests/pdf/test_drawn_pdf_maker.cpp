// The PDFs drawn without TeX against pLaTeX's: the same paper, pages, texts
// at the same places and the same rules, every CP932 character read back
// as itself, every face embedded; and the maker's signals.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <optional>

#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "pdf/DrawnPdfMaker.h"
#include "pdf/Typesetter.h"
#include "support/States.h"

using namespace kumoza;

namespace {

constexpr double PointsPerMm = 72 / 25.4;

QString Q(std::u8string_view utf8) { return QString::fromStdString(Utf8(utf8)); }

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A class of `columns` × `rows` desks numbered 1, 2, … row by row, except
// the desks in `reserved` (500, 501, …); a student at every numbered desk,
// each with a name and readings of its own. `surnamesOnly`: the full names
// are the surnames.
AppState Classroom(int columns, int rows, std::vector<int> reserved, bool surnamesOnly) {
  static const char8_t* surnames[] = {u8"青木", u8"石井", u8"上田", u8"遠藤", u8"岡本", u8"加藤", u8"木村", u8"工藤",
                                      u8"小林", u8"佐々木", u8"清水", u8"鈴木", u8"高橋", u8"田中", u8"土屋", u8"中村"};
  static const char8_t* kanaSurnames[] = {u8"あおき", u8"いしい", u8"うえだ", u8"えんどう", u8"おかもと", u8"かとう",
                                          u8"きむら", u8"くどう", u8"こばやし", u8"ささき", u8"しみず", u8"すずき",
                                          u8"たかはし", u8"たなか", u8"つちや", u8"なかむら"};
  static const char8_t* givenNames[] = {u8"太郎", u8"花子", u8"一郎", u8"美咲", u8"健太", u8"陽菜", u8"翔",  u8"結衣",
                                        u8"大輔"};
  static const char8_t* kanaGivenNames[] = {u8"たろう", u8"はなこ", u8"いちろう", u8"みさき", u8"けんた",
                                            u8"ひな",   u8"しょう", u8"ゆい",     u8"だいすけ"};
  AppState state;
  state.seatGrid.Resize(columns, rows);
  int number = 0, reservedNumber = 500, student = 0;
  for (int r = 0; r < rows; ++r) {
    for (int c = 0; c < columns; ++c) {
      const int desk = r * columns + c;
      const bool isReserved = std::find(reserved.begin(), reserved.end(), desk) != reserved.end();
      state.seatGrid.Set(c, r, std::to_string(isReserved ? reservedNumber++ : ++number));
      if (isReserved) continue;
      const std::size_t s = static_cast<std::size_t>(student) % 16, g = static_cast<std::size_t>(student) / 16;
      const std::string surname = Cp932Literal(surnames[s]), given = Cp932Literal(givenNames[g % 9]);
      state.roster.push_back(Student{std::to_string(student + 1),
                                     surnamesOnly ? surname : surname + Cp932Literal(u8"　") + given, surname, given,
                                     Cp932Literal(kanaSurnames[s]), Cp932Literal(kanaGivenNames[g % 9]),
                                     std::to_string(number)});
      state.SetOccupant(c, r, student++);
    }
  }
  state.studentCount = student;
  return state;
}

// Each word of a page (texts between blanks) with the centre of its box, in
// millimetres from the top left corner.
struct Word {
  QString text;
  QPointF centre;
};
std::vector<Word> WordsOf(QPdfDocument& pdf, int page) {
  std::vector<Word> words;
  const QString text = pdf.getAllText(page).text();
  for (qsizetype at = 0; at < text.size();) {
    if (text[at].isSpace()) {
      ++at;
      continue;
    }
    qsizetype end = at;
    while (end < text.size() && !text[end].isSpace()) ++end;
    const QRectF box = pdf.getSelectionAtIndex(page, int(at), int(end - at)).boundingRectangle();
    words.push_back({text.mid(at, end - at), box.center() / PointsPerMm});
    at = end;
  }
  return words;
}

// The rules of a page: the places (mm) of the dark lines at least 10 mm
// long, across (`across`) or down, in a rendering at 150 dpi.
std::vector<double> RulesOf(const QString& pdf, int page, bool across) {
  QTemporaryDir folder;
  QProcess render;
  render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-gray"),
                                             QStringLiteral("-f"), QString::number(page + 1), QStringLiteral("-l"),
                                             QString::number(page + 1), QStringLiteral("-png"), pdf,
                                             folder.filePath(QStringLiteral("page"))});
  if (!render.waitForFinished(60000)) return {};
  const QStringList made = QDir(folder.path()).entryList({QStringLiteral("page*.png")});
  if (made.isEmpty()) return {};
  const QImage image = QImage(folder.filePath(made.first())).convertToFormat(QImage::Format_Grayscale8);
  const int lines = across ? image.height() : image.width(), length = across ? image.width() : image.height();
  const int shortest = int(10 / 25.4 * 150);
  std::vector<bool> dark(static_cast<std::size_t>(lines), false);
  for (int line = 0; line < lines; ++line) {
    int run = 0;
    for (int k = 0; k < length && run < shortest; ++k) {
      const int value = across ? image.constScanLine(line)[k] : image.constScanLine(k)[line];
      run = value < 128 ? run + 1 : 0;
    }
    dark[static_cast<std::size_t>(line)] = run >= shortest;
  }
  std::vector<double> rules;
  for (int line = 0; line < lines;) {
    if (!dark[static_cast<std::size_t>(line)]) {
      ++line;
      continue;
    }
    int end = line;
    while (end < lines && dark[static_cast<std::size_t>(end)]) ++end;
    rules.push_back((line + end) / 2.0 * 25.4 / 150);
    line = end;
  }
  return rules;
}

// The fonts of a PDF as pdffonts lists them: "name: emb uni".
QStringList Fonts(const QString& path) {
  QProcess pdffonts;
  pdffonts.start(QStringLiteral("pdffonts"), {path});
  if (!pdffonts.waitForFinished(30000) || pdffonts.exitCode() != 0) return {QStringLiteral("pdffonts failed: no no")};
  QStringList fonts;
  const QStringList lines = QString::fromUtf8(pdffonts.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
  for (const QString& line : lines.mid(2)) {
    const QStringList fields = line.split(u' ', Qt::SkipEmptyParts);
    if (fields.size() >= 6) {
      fonts << fields.first() + QStringLiteral(": ") + fields.at(fields.size() - 5) + u' ' + fields.at(fields.size() - 3);
    }
  }
  return fonts;
}

// Makes the PDFs of `documents` with `maker`; fails the test on any failure.
void Make(PdfMaker& maker, const QList<TypesetDocument>& documents) {
  QSignalSpy failed(&maker, &PdfMaker::DocumentFailed), finished(&maker, &PdfMaker::Finished);
  maker.Typeset(documents);
  QVERIFY(finished.wait(300000));
  QVERIFY2(failed.isEmpty(), failed.isEmpty() ? "" : qPrintable(failed.first().at(1).toString()));
}

}  // namespace

class TestDrawnPdfMaker : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY(scratch.isValid());
    if (qEnvironmentVariableIsSet("KUMOZA_KEEP_PDFS")) scratch.setAutoRemove(false), qInfo() << scratch.path();
  }

  // Every document drawn as pLaTeX sets it: the same paper and pages, each
  // word's box centred within 1 mm of pLaTeX's, each rule within 1 mm.
  void testEachDocumentLooksAsPlatexSetsIt() {
    if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed: nothing to compare the drawing with");
    struct Class {
      QString name;
      AppState state;
    };
    const std::vector<Class> classes = {
        {QStringLiteral("12x12"), Classroom(12, 12, {}, false)},
        {QStringLiteral("38"), Classroom(5, 8, {0, 39}, false)},
        {QStringLiteral("38surnames"), Classroom(5, 8, {0, 39}, true)},
    };
    struct Row {
      QString name;
      DocumentKind kind;
      DocumentContent content;
      std::string tex;
    };
    std::vector<Row> rows;
    for (const Class& c : classes) {
      const AppState& s = c.state;
      if (c.name != QStringLiteral("38surnames")) {
        rows.push_back({c.name + QStringLiteral("-sheet"), DocumentKind::SeatNumberSheet, SeatNumberSheetContent(s),
                        SeatNumberSheetText(s)});
        rows.push_back({c.name + QStringLiteral("-slips"), DocumentKind::LotterySlips, LotterySlipsContent(s),
                        LotterySlipsText(s)});
        rows.push_back({c.name + QStringLiteral("-ruby"), DocumentKind::SeatingChartRuby,
                        SeatingChartContent(s, RubyMode::WithRuby), SeatingChartText(s, RubyMode::WithRuby)});
      }
      rows.push_back({c.name + QStringLiteral("-chart"), DocumentKind::SeatingChart,
                      SeatingChartContent(s, RubyMode::WithoutRuby), SeatingChartText(s, RubyMode::WithoutRuby)});
    }
    QDir typeset(scratch.filePath(QStringLiteral("typeset"))), drawn(scratch.filePath(QStringLiteral("drawn")));
    QVERIFY(QDir().mkpath(typeset.path()) && QDir().mkpath(drawn.path()));
    QList<TypesetDocument> toTypeset, toDraw;
    for (const Row& row : rows) {
      const QString file = row.name + QStringLiteral(".tex");
      WriteBytes(typeset.filePath(file), QByteArray::fromStdString(row.tex));
      WriteBytes(drawn.filePath(file), QByteArray::fromStdString(row.tex));
      toTypeset.push_back({typeset.filePath(file), row.kind, row.content});
      toDraw.push_back({drawn.filePath(file), row.kind, row.content});
    }
    Typesetter typesetter;
    Make(typesetter, toTypeset);
    DrawnPdfMaker maker;
    Make(maker, toDraw);

    for (const Row& row : rows) {
      const QString file = row.name + QStringLiteral(".pdf");
      QPdfDocument expected, actual;
      QCOMPARE(expected.load(typeset.filePath(file)), QPdfDocument::Error::None);
      QCOMPARE(actual.load(drawn.filePath(file)), QPdfDocument::Error::None);
      QCOMPARE(actual.pageCount(), expected.pageCount());
      for (int page = 0; page < expected.pageCount(); ++page) {
        const QString where = row.name + QStringLiteral(" page %1: ").arg(page + 1);
        const QSizeF paper = actual.pagePointSize(page), wanted = expected.pagePointSize(page);
        QVERIFY2(qAbs(paper.width() - wanted.width()) < 1 && qAbs(paper.height() - wanted.height()) < 1,
                 qPrintable(where + QStringLiteral("paper %1 x %2").arg(paper.width()).arg(paper.height())));
        // Each of pLaTeX's words has the same word of the drawing within 1 mm.
        std::vector<Word> set = WordsOf(expected, page), drawnWords = WordsOf(actual, page);
        QVERIFY2(set.size() == drawnWords.size(),
                 qPrintable(where + QStringLiteral("%1 words against %2").arg(drawnWords.size()).arg(set.size())));
        std::vector<bool> used(drawnWords.size(), false);
        for (const Word& word : set) {
          std::optional<std::size_t> nearest;
          double distance = 1e9;
          for (std::size_t k = 0; k < drawnWords.size(); ++k) {
            if (used[k] || drawnWords[k].text != word.text) continue;
            const QPointF d = drawnWords[k].centre - word.centre;
            const double length = std::hypot(d.x(), d.y());
            if (length < distance) distance = length, nearest = k;
          }
          const QPointF at = nearest ? drawnWords[*nearest].centre : QPointF();
          QVERIFY2(nearest && distance <= 1.0,
                   qPrintable(where + word.text + QStringLiteral(" at %1, %2 mm: drawn at %3, %4")
                                          .arg(word.centre.x()).arg(word.centre.y()).arg(at.x()).arg(at.y())));
          used[*nearest] = true;
        }
        for (bool across : {true, false}) {
          const std::vector<double> want = RulesOf(typeset.filePath(file), page, across);
          const std::vector<double> got = RulesOf(drawn.filePath(file), page, across);
          QStringList told;
          for (double at : want) told << QString::number(at, 'f', 1);
          told << QStringLiteral("/");
          for (double at : got) told << QString::number(at, 'f', 1);
          const QString message = where + (across ? QStringLiteral("rules across ") : QStringLiteral("rules down ")) +
                                  told.join(u' ');
          QVERIFY2(!want.empty() && want.size() == got.size(), qPrintable(message));
          for (std::size_t k = 0; k < want.size(); ++k) QVERIFY2(qAbs(want[k] - got[k]) <= 1.0, qPrintable(message));
        }
      }
      // Every face travels with the PDF, with a map back to the characters.
      const QStringList fonts = Fonts(drawn.filePath(file));
      QVERIFY2(!fonts.isEmpty() && fonts.filter(QRegularExpression(QStringLiteral(": yes yes$"))).size() == fonts.size(),
               qPrintable(row.name + QStringLiteral(": ") + fonts.join(QStringLiteral(", "))));
    }
  }

 private:
  QTemporaryDir scratch;
};

QTEST_MAIN(TestDrawnPdfMaker)
#include "test_drawn_pdf_maker.moc"
