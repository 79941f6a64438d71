// A whole seat change on a PC without TeX, through the real window: the
// program draws the seat-number sheet, the slips and the chart itself, each
// opens in its preview with its pages drawn, and each prints at 100 % on its
// paper into a PDF file. (Where Qt's PDF module reads the pages back, the
// same run is checked word by word in test_pdf_output.)

#include <QCheckBox>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include "DrawnPages.h"
#include "MainWindowHarness.h"
#include "core/text/Sjis.h"
#include "support/Files.h"
#include "ui/controls/TypesettingBar.h"
#include "ui/preview/DrawnPreviewWindow.h"
#include "ui/preview/LastPdfs.h"

using namespace kumoza;
using namespace kumoza::test;

class TestDrawnSeatChange : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#ifndef Q_OS_WIN
    QSKIP("the program's own preview of drawn PDFs is the Windows build's; here QtPdf shows them "
          "(test_pdf_output runs this seat change without pLaTeX)");
#endif
  }

  void testTheThreeDrawnPdfsPreviewAndPrint() {
    auto running = std::make_unique<MainWindowHarness>();
    MainWindowHarness& w = *running;
    TypesettingBar* bar = w.controls.typesettingBar;
    QCOMPARE(bar->RouteAtHand(), TypesettingBar::Route::Drawn);  // no pLaTeX on this PC
    QVERIFY(bar->makePdfBox->isChecked());
    TempFolder folder;
    WriteFile(folder / "meibo.csv", Fixture("roster38.csv"));
    w.SeatChangeOfThirtyEight(folder);
    if (QTest::currentTestFailed()) return;

    for (const SeatChangePdf& m : SeatChangePdfs()) {
      const QString pdfPath = QString::fromStdString(folder / (m.name.toStdString() + ".pdf"));
      const PdfPages pdf = PagesOf(pdfPath);
      QVERIFY2(pdf.count > 0, qPrintable(m.name));
      if (m.kind == LastPdfs::Kind::SeatingChart) QCOMPARE(pdf.count, 2);
      if (m.kind == LastPdfs::Kind::SeatNumberSheet) QCOMPARE(pdf.count, 1);
      // Shown in the program's own preview, its pages drawn.
      auto* preview = qobject_cast<DrawnPreviewWindow*>(w.controls.lastPdfs->PreviewWindow(m.kind));
      QVERIFY2(preview && preview->isVisible(), qPrintable(m.name));
      QCOMPARE(preview->windowTitle(), m.name + QStringLiteral(".pdf - PDF プレビュー"));
      QCOMPARE(preview->PageCount(), pdf.count);
      QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / %1 ページ").arg(pdf.count));
      QVERIFY2(DarkPixels(preview->pageView) > 300, qPrintable(m.name + QStringLiteral(": a blank page is shown")));
      // Printed into a PDF file: the same pages on the same paper.
      const QString printedPath = QString::fromStdString(folder / (m.name.toStdString() + "-printed.pdf"));
      {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPath);
        QVERIFY(preview->Print(printer));
      }
      const PdfPages printed = PagesOf(printedPath);
      QCOMPARE(printed.count, pdf.count);
      QVERIFY2(qAbs(printed.firstPage.width() - m.paper.width()) < 1.5 &&
                   qAbs(printed.firstPage.height() - m.paper.height()) < 1.5,
               qPrintable(m.name + QStringLiteral(" printed on %1 x %2 pt")
                                       .arg(printed.firstPage.width()).arg(printed.firstPage.height())));
    }

    // The next day, the File menu shows each of them in the program's own
    // preview again, drawn anew, not handed to a viewer the PC may not have.
    running.reset();
    MainWindowHarness again(MainWindowHarness::Settings::Kept);
    const struct {
      LastPdfs::Kind kind;
      QAction* action;
    } menu[] = {{LastPdfs::Kind::SeatNumberSheet, again.controls.viewSeatNumberSheetPdfAction},
                {LastPdfs::Kind::LotterySlips, again.controls.viewLotterySlipsPdfAction},
                {LastPdfs::Kind::SeatingChart, again.controls.viewSeatingChartPdfAction}};
    for (const auto& [kind, action] : menu) {
      again.Choose(action);
      auto* preview = qobject_cast<DrawnPreviewWindow*>(again.controls.lastPdfs->PreviewWindow(kind));
      QVERIFY2(preview && preview->isVisible(), qPrintable(action->text()));
      QVERIFY(QTest::qWaitForWindowExposed(preview));
      const int pages = PagesOf(preview->PdfPath()).count;
      QCOMPARE(preview->PageCount(), pages);
      QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / %1 ページ").arg(pages));
      QVERIFY2(DarkPixels(preview->pageView) > 300, qPrintable(action->text() + QStringLiteral(": a blank page")));
    }
    QCOMPARE(again.platform->messages, std::vector<std::string>{});
  }
};

QTEST_MAIN(TestDrawnSeatChange)
#include "test_drawn_seat_change.moc"
