// The preview of a PDF the program drew, where no PDF library is built in:
// its pages drawn anew from the document, paged through, and printed at
// 100 % on the document's paper.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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
