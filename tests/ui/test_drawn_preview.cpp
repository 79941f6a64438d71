// The preview of a PDF the program drew, where no PDF library is built in:
// its pages drawn anew from the document, every rule of the paper shown at
// each zoom, paged through, and printed at 100 % on the document's paper.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QImage>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cmath>

#if __has_include(<QPdfDocument>)
#include <QPdfDocument>
#include <QPdfSelection>
#define KUMOZA_READS_PDFS 1
#endif

#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "pdf/DrawnPdfMaker.h"
#include "DrawnPages.h"
#include "ui/preview/DesktopServices.h"
#include "ui/preview/DrawnPreviewWindow.h"
#ifndef Q_OS_WIN
#include "FakePdfOpener.h"
#endif

using namespace kumoza;
using namespace kumoza::test;

namespace {

// Five columns of eight rows, a student at each of 38 desks, with readings.
AppState ClassOf38() {
  static const char8_t* surnames[] = {u8"青木", u8"石井", u8"上田", u8"遠藤", u8"岡本", u8"加藤", u8"木村", u8"工藤"};
  static const char8_t* kana[] = {u8"あおき", u8"いしい", u8"うえだ", u8"えんどう",
                                  u8"おかもと", u8"かとう", u8"きむら", u8"くどう"};
  AppState state;
  state.seatGrid.Resize(5, 8);
  int number = 0;
  for (int r = 0; r < 8; ++r) {
    for (int c = 0; c < 5; ++c) {
      if (number == 38) {
        state.seatGrid.Set(c, r, std::to_string(500 + c));
        continue;
      }
      state.seatGrid.Set(c, r, std::to_string(number + 1));
      const std::string surname = Cp932Literal(surnames[number % 8]);
      const std::string given = Cp932Literal(u8"太郎") + std::to_string(number);
      state.roster.push_back(Student{std::to_string(number + 1), surname + Cp932Literal(u8"　") + given, surname,
                                     given, Cp932Literal(kana[number % 8]), Cp932Literal(u8"たろう"),
                                     std::to_string(number + 1)});
      state.SetOccupant(c, r, number++);
    }
  }
  state.studentCount = number;
  return state;
}


// The first page's paper as the preview shows it, in its view's viewport
// (device pixels of `shown`): the page placed highest in the scene.
QRectF FirstPaperShown(QGraphicsView* view, const QImage& shown) {
  QRectF paper;
  double top = 1e300;
  for (QGraphicsItem* item : view->scene()->items()) {
    // A page is its paper with a border of shadow around it.
    const QRectF bounds = item->boundingRect();
    const double border = -bounds.left();
    if (border <= 0 || item->sceneBoundingRect().top() >= top) continue;
    top = item->sceneBoundingRect().top();
    const QRectF own(0, 0, bounds.width() - 2 * border, bounds.height() - 2 * border);
    paper = view->mapFromScene(item->mapToScene(own)).boundingRect();
  }
  const double ratio = shown.devicePixelRatio();
  return QRectF(paper.topLeft() * ratio, paper.size() * ratio);
}

// The rules of `rules` that lie in `shown` but leave no dark line there:
// along each rule's visible length, a dark pixel across it (within a pixel
// of its edges) at nine places in ten. `checked` counts the rules looked at.
QStringList RulesMissing(const QImage& shown, const QRectF& paper, const PdfPageRead& rules, int& checked) {
  const QImage gray = shown.convertToFormat(QImage::Format_Grayscale8);
  const double xScale = paper.width() / rules.paperMm.width(), yScale = paper.height() / rules.paperMm.height();
  QStringList missing;
  for (const QRectF& mm : rules.rules) {
    const QRectF rule(paper.left() + mm.left() * xScale, paper.top() + mm.top() * yScale, mm.width() * xScale,
                      mm.height() * yScale);
    const bool across = rule.width() >= rule.height();
    // Along the rule, its ends left out; across it, a pixel either side.
    const double alongFrom = (across ? rule.left() : rule.top()) + 2, alongTo = (across ? rule.right() : rule.bottom()) - 2;
    const int from = std::max(0, int(std::ceil(alongFrom))),
              to = std::min(int(std::floor(alongTo)), (across ? gray.width() : gray.height()) - 1);
    const int sideFrom = int(std::floor((across ? rule.top() : rule.left()) - 1)),
              sideTo = int(std::ceil((across ? rule.bottom() : rule.right()) + 1));
    if (to - from < 10 || sideFrom < 0 || sideTo >= (across ? gray.height() : gray.width())) continue;
    ++checked;
    int dark = 0;
    for (int along = from; along <= to; ++along) {
      bool seen = false;
      for (int side = sideFrom; side <= sideTo && !seen; ++side) {
        seen = (across ? gray.pixelColor(along, side) : gray.pixelColor(side, along)).value() < 160;
      }
      dark += seen;
    }
    if (dark * 10 < (to - from + 1) * 9) {
      missing << QStringLiteral("%1 at %2, %3 mm (%4 of %5 px dark)")
                     .arg(across ? QStringLiteral("across") : QStringLiteral("down"))
                     .arg(mm.left(), 0, 'f', 1).arg(mm.top(), 0, 'f', 1).arg(dark).arg(to - from + 1);
    }
  }
  return missing;
}
}  // namespace

class TestDrawnPreview : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    QVERIFY(folder.isValid());
    const AppState state = ClassOf38();
    chart = {folder.filePath(QStringLiteral("ZasekiRuby.tex")), DocumentKind::SeatingChartRuby,
             SeatingChartContent(state, RubyMode::WithRuby)};
    drawnPdf = folder.filePath(QStringLiteral("ZasekiRuby.pdf"));
    QFile pdf(drawnPdf);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write(DrawnPdfMaker::Draw(chart));
    pdf.close();
    told.clear();
    preview = std::make_unique<DrawnPreviewWindow>(nullptr, [this](const QString& message) { told << message; });
  }
  void cleanup() { preview.reset(); }

  // The chart's two pages are shown, the first at once, and paged through.
  void testShowsTheDrawnPagesAndPagesThroughThem() {
    QCOMPARE(preview->ShowDrawing(drawnPdf, chart), QString());
    QVERIFY(QTest::qWaitForWindowExposed(preview.get()));
    QCOMPARE(preview->windowTitle(), QStringLiteral("ZasekiRuby.pdf - PDF プレビュー"));
    QCOMPARE(preview->PageCount(), 2);
    QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / 2 ページ"));
    QVERIFY(!preview->buttons.previousPage->isEnabled());
    QVERIFY(preview->buttons.print->isEnabled());
    // The page is drawn: the names and rules leave ink on the screen.
    QVERIFY2(DarkPixels(preview->pageView) > 500, "the preview shows a blank page");
    QTest::mouseClick(preview->buttons.nextPage, Qt::LeftButton);
    QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("2 / 2 ページ"));
    QVERIFY(!preview->buttons.nextPage->isEnabled());
    QTest::mouseClick(preview->buttons.previousPage, Qt::LeftButton);
    QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / 2 ページ"));
    QVERIFY(told.isEmpty());
  }

  // Every rule of the paper is shown, whatever the zoom: the table's grid of
  // the chart and of the seat-number sheet, the slips' frames and name
  // lines; compared with the rules of the drawn PDF, at the places it has
  // them, fitted into windows of two sizes and at 100 %.
  void testEveryRuleOfThePaperIsShownAtEachZoom() {
    const AppState state = ClassOf38();
    struct Case {
      const char* what;
      TypesetDocument document;
    };
    const Case cases[] = {
        {"chart with readings", chart},
        {"seat-number sheet",
         {folder.filePath(QStringLiteral("SekiBan.tex")), DocumentKind::SeatNumberSheet, SeatNumberSheetContent(state)}},
        {"lottery slips",
         {folder.filePath(QStringLiteral("KujiHiki.tex")), DocumentKind::LotterySlips, LotterySlipsContent(state)}},
    };
    for (const Case& c : cases) {
      const QByteArray drawn = DrawnPdfMaker::Draw(c.document);
      const std::vector<PdfPageRead> pages = PdfPagesRead(drawn);
      QVERIFY2(!pages.empty() && pages.front().rules.size() >= 8, c.what);
      const QString path = folder.filePath(QStringLiteral("shown.pdf"));
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
      file.write(drawn);
      file.close();
      DrawnPreviewWindow window;
      QCOMPARE(window.ShowDrawing(path, c.document), QString());
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      auto* view = window.pageView->findChild<QGraphicsView*>();
      QVERIFY(view);
      struct Zoom {
        QString name;
        QSize window;
        QPushButton* button;
      };
      for (const Zoom& zoom : {Zoom{QStringLiteral("fitted"), window.size(), window.buttons.fitToWindow},
                               Zoom{QStringLiteral("fitted small"), QSize(520, 480), window.buttons.fitToWindow},
                               Zoom{QStringLiteral("100 %"), window.size(), window.buttons.actualSize}}) {
        window.resize(zoom.window);
        QTest::mouseClick(zoom.button, Qt::LeftButton);
        QCoreApplication::processEvents();
        QTest::qWait(50);
        const QImage shown = view->viewport()->grab().toImage();
        const QRectF paper = FirstPaperShown(view, shown);
        QVERIFY2(paper.width() > 100, qPrintable(QString::fromUtf8(c.what) + QStringLiteral(": no page shown")));
        int checked = 0;
        const QStringList missing = RulesMissing(shown, paper, pages.front(), checked);
        const QString where = QString::fromUtf8(c.what) + QStringLiteral(", ") + zoom.name +
                              QStringLiteral(" (%1 px for %2 mm)").arg(paper.width()).arg(pages.front().paperMm.width());
        QVERIFY2(checked >= 4, qPrintable(where + QStringLiteral(": only %1 rules in sight").arg(checked)));
        QVERIFY2(missing.isEmpty(), qPrintable(where + QStringLiteral(": %1 of %2 rules not shown: ")
                                                            .arg(missing.size()).arg(checked) +
                                               missing.mid(0, 6).join(QStringLiteral("; "))));
      }
    }
  }

  // A PDF that is gone is not shown: the teacher is told why.
  void testAMissingPdfIsNotShown() {
    QVERIFY(QFile::remove(drawnPdf));
    const QString message = preview->ShowDrawing(drawnPdf, chart);
    QVERIFY(message.contains(QStringLiteral("ZasekiRuby.pdf")));
    QVERIFY(!preview->isVisible());
  }

  // Printed to a PDF file, the pages come out at 100 %: the same paper and
  // page count as the drawn PDF, every word where the drawn PDF has it.
  void testPrintsEachPageAtFullSizeOnTheDocumentsPaper() {
    QCOMPARE(preview->ShowDrawing(drawnPdf, chart), QString());
    const QString printed = folder.filePath(QStringLiteral("printed.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(printed);
    printer.setResolution(300);
    QPageLayout offered;
    bool dialogSeen = false;
    QTimer::singleShot(0, this, [&] {
      auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!dialog) return;
      dialogSeen = true;
      offered = dialog->printer()->pageLayout();
      dialog->accept();
    });
#ifdef Q_OS_WIN
    // Windows' own print dialog is not a widget a test can answer.
    QVERIFY(preview->Print(printer));
#else
    preview->PrintThroughDialog(printer);
    QVERIFY(dialogSeen);
    QCOMPARE(offered.pageSize().id(), QPageSize::JisB5);
    QCOMPARE(offered.orientation(), QPageLayout::Landscape);
#endif
    QVERIFY(told.isEmpty());
    QCOMPARE(PagesOf(printed).count, 2);

#ifdef KUMOZA_READS_PDFS
    QPdfDocument want, got;
    QCOMPARE(want.load(drawnPdf), QPdfDocument::Error::None);
    QCOMPARE(got.load(printed), QPdfDocument::Error::None);
    QCOMPARE(got.pageCount(), want.pageCount());
    for (int page = 0; page < want.pageCount(); ++page) {
      const QSizeF wantSize = want.pagePointSize(page), gotSize = got.pagePointSize(page);
      QVERIFY2(qAbs(wantSize.width() - gotSize.width()) < 1 && qAbs(wantSize.height() - gotSize.height()) < 1,
               qPrintable(QStringLiteral("page %1 printed on another paper").arg(page + 1)));
      // Names and readings where the drawn PDF has them, within 1 mm. Qt's
      // printer PDF may give a glyph shared by several characters back as
      // another of them (月 as ⽉, 青 as ⻘): the texts are compared folded,
      // with words whose characters come back as themselves.
      const auto folded = [](const QString& text) { return text.normalized(QString::NormalizationForm_KC); };
      const QString wantText = folded(want.getAllText(page).text()), gotText = folded(got.getAllText(page).text());
      for (const QString& word : {QStringLiteral("いしい"), QStringLiteral("くどう"), QStringLiteral("太郎 37")}) {
        const qsizetype wantAt = wantText.indexOf(word), gotAt = gotText.indexOf(word);
        QVERIFY2(wantAt >= 0 && gotAt >= 0, qPrintable(word + QStringLiteral(" on page %1: ").arg(page + 1) +
                                                        wantText.left(200) + QStringLiteral(" | ") + gotText.left(200)));
        const QPdfSelection a = want.getSelectionAtIndex(page, int(wantAt), int(word.size()));
        const QPdfSelection b = got.getSelectionAtIndex(page, int(gotAt), int(word.size()));
        const QPointF shift = (a.boundingRectangle().center() - b.boundingRectangle().center()) * 25.4 / 72;
        QVERIFY2(std::hypot(shift.x(), shift.y()) <= 1.0,
                 qPrintable(QStringLiteral("%1 on page %2 moved %3 mm").arg(word).arg(page + 1)
                                .arg(std::hypot(shift.x(), shift.y()))));
      }
    }
#endif
  }


  // "印刷" where the system knows no printer. Windows' print dialog would open
  // on nothing: the teacher is told at once how to add one. Elsewhere the
  // dialog offers only a PDF file, and leaving it tells the same.
  void testPrintWithoutAPrinterSaysHowToAddOne() {
    if (PrinterSetUp()) QSKIP("this system has a printer set up");
    QCOMPARE(preview->ShowDrawing(drawnPdf, chart), QString());
    bool dialogSeen = false;
    QTimer::singleShot(0, this, [&] {
      if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
        dialogSeen = true;
        dialog->reject();
      }
    });
    QTest::mouseClick(preview->buttons.print, Qt::LeftButton);
    QApplication::processEvents();
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].startsWith(QStringLiteral("プリンターが設定されていないため、")), qPrintable(told[0]));
#ifdef Q_OS_WIN
    QVERIFY(!dialogSeen);
    QVERIFY2(told[0].contains(QStringLiteral("「プリンターとスキャナー」")) &&
                 told[0].contains(QStringLiteral("「Microsoft Print to PDF」")),
             qPrintable(told[0]));
#else
    QVERIFY(dialogSeen);
    QVERIFY2(told[0].contains(QStringLiteral("「プリンター」")), qPrintable(told[0]));
#endif
  }

  // A PDF the window cannot draw goes to the system's viewer; where none can
  // be started, the teacher is told, naming the file as the system writes it.
  void testAViewerThatCannotStartIsTold() {
    const QString message = QStringLiteral("PDF を開くプログラムが見つかりませんでした。ファイル「%1」を PDF ビューアーで開いてください。")
                                .arg(QDir::toNativeSeparators(QFileInfo(drawnPdf).absoluteFilePath()));
#ifdef Q_OS_WIN
    // The offscreen desktop of the tests opens nothing.
    QCOMPARE(preview->ShowPdf(drawnPdf), message);
    QVERIFY(message.contains(QLatin1Char('\\')) && !message.contains(QLatin1Char('/')));
#else
    FakePdfOpener opener(3);
    QCOMPARE(preview->ShowPdf(drawnPdf), QString());
    QTRY_COMPARE(told, QStringList{message});
    QCOMPARE(opener.Opened(), QStringList{QFileInfo(drawnPdf).absoluteFilePath()});
#endif
    QVERIFY(!preview->isVisible());
  }

 private:
  QTemporaryDir folder;
  TypesetDocument chart;
  QString drawnPdf;
  QStringList told;
  std::unique_ptr<DrawnPreviewWindow> preview;
};

QTEST_MAIN(TestDrawnPreview)
#include "test_drawn_preview.moc"
