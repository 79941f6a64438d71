// The PDFs drawn without TeX against pLaTeX's: the same paper, pages, texts
// at the same places and the same rules, every face embedded; and the
// maker's signals. (Every character read back as itself: test_drawn_text.)

#include <QCoreApplication>
#include <QFileInfo>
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
#include "output/DocumentGeometry.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "output/TitleBox.h"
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
// Calls `word(at, length)` for each run of text between blanks.
template <typename F>
void ForEachWord(const QString& text, F&& word) {
  for (qsizetype at = 0; at < text.size();) {
    if (text[at].isSpace()) {
      ++at;
      continue;
    }
    qsizetype end = at;
    while (end < text.size() && !text[end].isSpace()) ++end;
    word(at, end - at);
    at = end;
  }
}

std::vector<Word> WordsOf(QPdfDocument& pdf, int page) {
  std::vector<Word> words;
  const QString text = pdf.getAllText(page).text();
  ForEachWord(text, [&](qsizetype at, qsizetype length) {
    const QRectF box = pdf.getSelectionAtIndex(page, int(at), int(length)).boundingRectangle();
    words.push_back({text.mid(at, length), box.center() / PointsPerMm});
  });
  return words;
}

// The rules of each page: the places (mm) of the dark lines at least 10 mm
// long, across and down, in a rendering at 150 dpi.
struct Rules {
  std::vector<double> across, down;
};
constexpr int Dpi = 150;
std::vector<Rules> RulesOf(const QString& pdf) {
  QTemporaryDir folder;
  QProcess render;
  render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(Dpi), QStringLiteral("-gray"),
                                             pdf, folder.filePath(QStringLiteral("page"))});
  if (!render.waitForFinished(120000)) return {};
  QStringList made = QDir(folder.path()).entryList({QStringLiteral("page*.pgm")});
  std::sort(made.begin(), made.end());
  std::vector<Rules> pages;
  const int shortest = int(10 / 25.4 * Dpi);
  for (const QString& name : made) {
    const QImage image = QImage(folder.filePath(name)).convertToFormat(QImage::Format_Grayscale8);
    Rules& rules = pages.emplace_back();
    // The longest dark run of each row and of each column, in one pass.
    const int width = image.width(), height = image.height();
    std::vector<int> columnRun(static_cast<std::size_t>(width), 0), columnLongest(static_cast<std::size_t>(width), 0);
    std::vector<int> rowLongest(static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
      const uchar* row = image.constScanLine(y);
      int run = 0;
      for (int x = 0; x < width; ++x) {
        const bool dark = row[x] < 128;
        run = dark ? run + 1 : 0;
        rowLongest[static_cast<std::size_t>(y)] = std::max(rowLongest[static_cast<std::size_t>(y)], run);
        int& down = columnRun[static_cast<std::size_t>(x)];
        down = dark ? down + 1 : 0;
        columnLongest[static_cast<std::size_t>(x)] = std::max(columnLongest[static_cast<std::size_t>(x)], down);
      }
    }
    for (bool across : {true, false}) {
      const std::vector<int>& longest = across ? rowLongest : columnLongest;
      const int lines = int(longest.size());
      std::vector<double>& found = across ? rules.across : rules.down;
      for (int line = 0; line < lines;) {
        if (longest[static_cast<std::size_t>(line)] < shortest) {
          ++line;
          continue;
        }
        int end = line;
        while (end < lines && longest[static_cast<std::size_t>(end)] >= shortest) ++end;
        found.push_back((line + end) / 2.0 * 25.4 / Dpi);
        line = end;
      }
    }
  }
  return pages;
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
    // Titles too long for one line, set in rows: one of two rows on the
    // chart (three on the narrower sheet), one of many rows, both with Latin
    // text and blanks where a row may end.
    const auto titled = [](AppState state, std::u8string_view title) {
      state.title = Cp932Literal(title);
      return state;
    };
    // Students renamed: {index, surname, reading of the surname}; the full
    // name follows.
    struct Rename {
      std::size_t student;
      std::u8string_view surname, kana;
    };
    const auto renamed = [](AppState state, std::initializer_list<Rename> renames) {
      for (const Rename& r : renames) {
        Student& student = state.roster[r.student];
        student.surname = Cp932Literal(r.surname);
        student.kanaSurname = Cp932Literal(r.kana);
        student.fullName = student.surname + Cp932Literal(u8"　") + student.givenName;
      }
      return state;
    };
    // 髙 and 﨑 lie outside JIS X 0208: the document loads the otf package,
    // whose faces set every Japanese character higher and 1 zh taller.
    const auto withUtf = [&](AppState state) {
      return renamed(std::move(state), {{3, u8"髙橋", u8"たかはし"}, {10, u8"山﨑", u8"やまさき"}});
    };
    // A half-width comma reaches below the Japanese characters.
    constexpr std::u8string_view commaTitle = u8"３年Ｂ組　後期,座席表（１０月～）";
    const std::vector<Class> classes = {
        {QStringLiteral("12x12"), Classroom(12, 12, {}, false)},
        // Forty students in eight columns with long names: every table
        // narrowed to fit its paper.
        {QStringLiteral("40in8"), test::ClassOfLongNames(8, 5)},
        {QStringLiteral("38"), Classroom(5, 8, {0, 39}, false)},
        {QStringLiteral("38surnames"), Classroom(5, 8, {0, 39}, true)},
        {QStringLiteral("38utfcomma"), titled(withUtf(Classroom(5, 8, {0, 39}, false)), commaTitle)},
        {QStringLiteral("38comma"), titled(Classroom(5, 8, {0, 39}, false), commaTitle)},
        {QStringLiteral("38utf"), withUtf(Classroom(5, 8, {0, 39}, false))},
        // Titles of other text only: descenders without a Japanese
        // character, and capitals and digits that stand lower than one.
        {QStringLiteral("latin"), titled(withUtf(Classroom(4, 3, {}, false)), u8"Seating plan, group (3-B)")},
        {QStringLiteral("capitals"), titled(Classroom(3, 2, {}, false), u8"CLASS 3-B")},
        // Readings with characters that reach below a Japanese one, over
        // names that reach higher in the otf faces: every row grows beyond
        // its strut. The empty title's frame stands \topskip down.
        {QStringLiteral("deepreadings"),
         titled(renamed(Classroom(4, 3, {}, false),
                        {{0, u8"髙田", u8"たかだ(j)"}, {5, u8"Quigley", u8"くいぐりー,q"}, {9, u8"山﨑", u8"y"}}),
                u8"")},
        {QStringLiteral("2rows"),
         titled(Classroom(5, 8, {0, 39}, false),
                u8"令和８年度　第２学期　３年１２組　座席表（１２月１７日から冬休みまで）"
                u8"Seat change for the winter term, 担任　山田先生・副担任　佐藤先生")},
        {QStringLiteral("manyrows"),
         titled(Classroom(6, 6, {}, false),
                u8"令和８年度　第２学期　３年１２組　座席表　１２月１７日から冬休みまで　担任　山田先生　"
                u8"令和８年度　第２学期　３年１２組　座席表　１２月１７日から冬休みまで　担任　山田先生　"
                u8"令和８年度　第２学期　３年１２組　座席表　１２月１７日から冬休みまで　担任　山田先生　"
                u8"Seat change for the winter term (Dec 17 - Dec 24), class 3-12")},
        // Brackets where pLaTeX's Japanese metric sets them apart: a title
        // (and rows of one) starting with an opening bracket, and closing
        // brackets followed by an ideographic space. "Jan-8" in bold has
        // narrow letters, which must still read back as one word.
        {QStringLiteral("brackets"), titled(Classroom(4, 3, {}, false), u8"「第２学期」　座席表（Jan-8）（３年１２組）Class-A")},
        {QStringLiteral("bracketrows"),
         titled(Classroom(4, 3, {}, false),
                u8"「令和８年度」（Class-3-12）『Seat-change-for-the-winter-term』「席」　(Dec-17-to-Dec-24)"
                u8"【Kumoza】「冬」　（組）『Seats-drawn-by-lot-at-random』【Term-2】「Winter」　（Dec-17）"
                u8"『Seating-for-the-third-term』（Dec-31）【Class-3-12-of-2026】「春」　(Kumoza)")},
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
      if (c.name.endsWith(QStringLiteral("rows"))) {  // too long for one line even on the wider chart
        TexEscaper tex;
        QVERIFY(LayOutTitle(s.title, {}, TextWidthPoints(DocumentKind::SeatingChart), tex).inRows);
      }
      if (c.name == QStringLiteral("bracketrows")) {  // every row after the first opens with a bracket
        for (DocumentKind kind : {DocumentKind::SeatNumberSheet, DocumentKind::SeatingChart}) {
          TexEscaper tex;
          const TitleLayout layout = LayOutTitle(s.title, {}, TextWidthPoints(kind), tex);
          QVERIFY(layout.plainRows.size() >= 3);
          for (std::size_t k = 1; k < layout.plainRows.size(); ++k) {
            const QString row = QString::fromStdString(DecodeCp932(layout.plainRows[k]));
            QVERIFY2(Q(u8"「（『【(").contains(row.front()), qPrintable(row));
          }
        }
      }
      if (c.name != QStringLiteral("38surnames")) {
        rows.push_back({c.name + QStringLiteral("-sheet"), DocumentKind::SeatNumberSheet, SeatNumberSheetContent(s),
                        SeatNumberSheetText(s)});
      }
      if (c.name == QStringLiteral("12x12") || c.name == QStringLiteral("38")) {  // the slips print no title
        rows.push_back({c.name + QStringLiteral("-slips"), DocumentKind::LotterySlips, LotterySlipsContent(s),
                        LotterySlipsText(s)});
      }
      if (c.name != QStringLiteral("38surnames")) {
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
      const std::vector<Rules> expectedRules = RulesOf(typeset.filePath(file)), actualRules = RulesOf(drawn.filePath(file));
      QCOMPARE(int(expectedRules.size()), expected.pageCount());
      QCOMPARE(int(actualRules.size()), actual.pageCount());
      for (int page = 0; page < expected.pageCount(); ++page) {
        const QString where = row.name + QStringLiteral(" page %1: ").arg(page + 1);
        const QSizeF paper = actual.pagePointSize(page), wanted = expected.pagePointSize(page);
        QVERIFY2(qAbs(paper.width() - wanted.width()) < 1 && qAbs(paper.height() - wanted.height()) < 1,
                 qPrintable(where + QStringLiteral("paper %1 x %2").arg(paper.width()).arg(paper.height())));
        // Each of pLaTeX's words has the same word of the drawing within 1 mm.
        std::vector<Word> set = WordsOf(expected, page), drawnWords = WordsOf(actual, page);
        const auto listed = [](const std::vector<Word>& words) {
          QStringList texts;
          for (const Word& word : words) texts << word.text;
          return texts.join(u'|');
        };
        QVERIFY2(set.size() == drawnWords.size(),
                 qPrintable(where + QStringLiteral("%1 words against %2: %3 / %4")
                                        .arg(drawnWords.size()).arg(set.size()).arg(listed(drawnWords), listed(set))));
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
          const std::vector<double>& want = across ? expectedRules[page].across : expectedRules[page].down;
          const std::vector<double>& got = across ? actualRules[page].across : actualRules[page].down;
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

  // Every document of every classroom size drawn whole on its paper, as
  // pLaTeX sets it: all the text of each page inside the text area, every number, name and
  // reading on each page of the sheet and the chart, one page per view of
  // the chart, a slip for every desk.
  void testEveryClassroomIsDrawnWhole() {
    const auto characters = [](const QString& text) {
      std::map<uint, int> counted;
      for (uint c : text.toUcs4()) {
        if (!QChar::isSpace(c)) ++counted[c];
      }
      return counted;
    };
    for (DocumentKind kind : {DocumentKind::LotterySlips, DocumentKind::SeatNumberSheet, DocumentKind::SeatingChart,
                              DocumentKind::SeatingChartRuby}) {
      const DocumentGeometry& geometry = GeometryOf(kind);
      const TextAreaGeometry& area = geometry.textArea;
      const QRectF textArea(area.LeftMm(), area.TopMm(), area.width.Millimetres(), area.height.Millimetres());
      for (int columns = 1; columns <= 12; ++columns) {
        for (int rows : {1, 7, 12}) {
          const QString where = QStringLiteral("kind %1, %2 x %3").arg(int(kind)).arg(columns).arg(rows);
          const AppState state = test::ClassOfLongNames(columns, rows);
          const DocumentContent content = kind == DocumentKind::LotterySlips    ? LotterySlipsContent(state)
                                          : kind == DocumentKind::SeatNumberSheet ? SeatNumberSheetContent(state)
                                          : SeatingChartContent(state, kind == DocumentKind::SeatingChartRuby
                                                                           ? RubyMode::WithRuby
                                                                           : RubyMode::WithoutRuby);
          const QString path = scratch.filePath(QStringLiteral("whole.pdf"));
          WriteBytes(path, DrawnPdfMaker::Draw({QString(), kind, content}));
          QPdfDocument pdf;
          QCOMPARE(pdf.load(path), QPdfDocument::Error::None);
          const int slips = columns * rows, perPage = geometry.slips ? SlipsPerPage(geometry) : 1;
          QVERIFY2(pdf.pageCount() == (geometry.slips ? (slips + perPage - 1) / perPage : geometry.pages),
                   qPrintable(where + QStringLiteral(": %1 pages").arg(pdf.pageCount())));
          // What every page of the sheet and the chart shows.
          QString expected = Q(u8"教卓");
          if (kind == DocumentKind::SeatNumberSheet) expected += Q(u8"(座席番号)");
          for (int s = 0; s < state.studentCount; ++s) {
            const Student& student = state.roster[static_cast<std::size_t>(s)];
            const std::string text = kind == DocumentKind::SeatNumberSheet ? student.seat
                                     : kind == DocumentKind::SeatingChart
                                         ? student.fullName
                                         : student.surname + student.givenName + student.kanaSurname +
                                               student.kanaGivenName;
            expected += QString::fromStdString(DecodeCp932(text));
          }
          QString printed;
          for (int page = 0; page < pdf.pageCount(); ++page) {
            const QString text = pdf.getAllText(page).text();
            printed += text;
            // The slips of a page's last line may hang below the text area.
            const double lowest = geometry.slips ? geometry.paper.heightMm : textArea.bottom();
            const auto boxOf = [&](qsizetype from, qsizetype length) {
              const QRectF box = pdf.getSelectionAtIndex(page, int(from), int(length)).boundingRectangle();
              return QRectF(box.topLeft() / PointsPerMm, box.size() / PointsPerMm);
            };
            const auto inside = [&](const QRectF& mm) {
              return mm.left() >= textArea.left() - 1 && mm.right() <= textArea.right() + 1 &&
                     mm.top() >= textArea.top() - 1 && mm.bottom() <= lowest + 1;
            };
            QVERIFY2(!text.trimmed().isEmpty(), qPrintable(where + QStringLiteral(" page %1: no text").arg(page + 1)));
            // Every word inside the text area: the box around all the page's
            // text is, or else each word outside it is named.
            if (!inside(boxOf(0, text.size()))) {
              QStringList outside;
              ForEachWord(text, [&](qsizetype at, qsizetype length) {
                const QRectF mm = boxOf(at, length);
                if (!inside(mm)) {
                  outside << QStringLiteral("\"%1\" from %2, %3 to %4, %5 mm")
                                 .arg(text.mid(at, length))
                                 .arg(mm.left()).arg(mm.top()).arg(mm.right()).arg(mm.bottom());
                }
              });
              QVERIFY2(false, qPrintable(where + QStringLiteral(" page %1: ").arg(page + 1) +
                                         (outside.isEmpty() ? QStringLiteral("text outside the text area")
                                                            : outside.join(QStringLiteral("; ")))));
            }
            if (geometry.slips) continue;
            std::map<uint, int> shown = characters(text);
            for (const auto& [character, count] : characters(expected)) {
              QVERIFY2(shown[character] >= count,
                       qPrintable(where + QStringLiteral(" page %1: %2 printed %3 times, not %4")
                                              .arg(page + 1)
                                              .arg(QString::fromUcs4(reinterpret_cast<const char32_t*>(&character), 1))
                                              .arg(shown[character]).arg(count)));
            }
          }
          if (geometry.slips) {
            QString numbers;
            for (int n = 1; n <= slips; ++n) numbers += QString::number(n);
            std::map<uint, int> shown = characters(printed);
            for (const auto& [digit, count] : characters(numbers)) QCOMPARE(shown[digit], count);
          }
        }
      }
    }
  }

  // The maker as the window uses it: the signals in the Typesetter's order,
  // the PDF beside the .tex with the fingerprint of its bytes, and a document
  // it cannot draw failing with a whole message while the next is drawn.
  void testTheMakerTellsEachDocumentInTurn() {
    QTemporaryDir folder;
    AppState state = Classroom(2, 2, {3}, false);
    const QString sheet = folder.filePath(QStringLiteral("SekiBan.tex")), slips = folder.filePath(QStringLiteral("KujiHiki.tex")),
                  missing = folder.filePath(QStringLiteral("gone.tex"));
    WriteBytes(sheet, QByteArray::fromStdString(SeatNumberSheetText(state)));
    WriteBytes(slips, QByteArray::fromStdString(LotterySlipsText(state)));
    WriteBytes(folder.filePath(QStringLiteral("KujiHiki.pdf")), "%PDF- the old one");
    DocumentContent noSlips = LotterySlipsContent(state);
    noSlips.slipNumbers.clear();
    DrawnPdfMaker maker;
    QStringList order;
    connect(&maker, &PdfMaker::DocumentStarted, this, [&](const QString& path) { order << QStringLiteral("start ") + QFileInfo(path).fileName(); });
    connect(&maker, &PdfMaker::PdfReady, this, [&](const QString& path) { order << QStringLiteral("ready ") + QFileInfo(path).fileName(); });
    connect(&maker, &PdfMaker::DocumentFailed, this, [&](const QString& path) { order << QStringLiteral("failed ") + QFileInfo(path).fileName(); });
    QSignalSpy ready(&maker, &PdfMaker::PdfReady), failed(&maker, &PdfMaker::DocumentFailed), finished(&maker, &PdfMaker::Finished);
    maker.Typeset({{missing, DocumentKind::SeatNumberSheet, SeatNumberSheetContent(state)},
                   {sheet, DocumentKind::SeatNumberSheet, SeatNumberSheetContent(state)},
                   {slips, DocumentKind::LotterySlips, noSlips}});
    QVERIFY(maker.IsRunning());
    QVERIFY(order.isEmpty());  // nothing is told before Typeset returns
    QVERIFY(finished.wait(30000));
    QVERIFY(!maker.IsRunning());
    QCOMPARE(order, (QStringList{QStringLiteral("start gone.tex"), QStringLiteral("failed gone.tex"),
                                 QStringLiteral("start SekiBan.tex"), QStringLiteral("ready SekiBan.pdf"),
                                 QStringLiteral("start KujiHiki.tex"), QStringLiteral("failed KujiHiki.tex")}));
    QCOMPARE(failed.at(0).at(1).toString(), Q(u8"ファイル gone.tex は開けません。PDF は作れませんでした。"));
    QCOMPARE(failed.at(1).at(1).toString(), Q(u8"KujiHiki.tex には印刷するページがないため、PDF は作りませんでした。"));
    QCOMPARE(ready.at(0).at(1).toByteArray(), PdfMaker::Fingerprint(ReadAll(sheet)));
    QCOMPARE(ReadAll(folder.filePath(QStringLiteral("KujiHiki.pdf"))), QByteArray("%PDF- the old one"));
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files).size(), 4);  // no temporary file left
    QPdfDocument pdf;
    QCOMPARE(pdf.load(folder.filePath(QStringLiteral("SekiBan.pdf"))), QPdfDocument::Error::None);
    QVERIFY(pdf.getAllText(0).text().contains(Q(u8"教")));

    // Cancelled while the first document is told: nothing more is drawn.
    QFile::remove(folder.filePath(QStringLiteral("SekiBan.pdf")));
    QSignalSpy cancelledFinished(&maker, &PdfMaker::Finished);
    connect(&maker, &PdfMaker::DocumentStarted, &maker, &PdfMaker::Cancel);
    maker.Typeset({{sheet, DocumentKind::SeatNumberSheet, SeatNumberSheetContent(state)}});
    QVERIFY(cancelledFinished.wait(30000));
    QTest::qWait(50);
    QCOMPARE(cancelledFinished.count(), 1);
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("SekiBan.pdf"))));
  }

 private:
  QTemporaryDir scratch;
};

QTEST_MAIN(TestDrawnPdfMaker)
#include "test_drawn_pdf_maker.moc"
