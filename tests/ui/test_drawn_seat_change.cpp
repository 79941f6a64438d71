// A whole seat change on a PC without TeX, through the real window: the
// program draws the seat-number sheet, the slips and the chart itself, each
// opens in its preview with its pages drawn, and each prints at 100 % on its
// paper into a PDF file. (Where Qt's PDF module reads the pages back, the
// same run is checked word by word in test_pdf_output.)

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QSignalSpy>

#include "MainWindowHarness.h"
#include "core/text/Sjis.h"
#include "support/Files.h"
#include "ui/controls/TypesettingBar.h"
#include "ui/preview/DrawnPreviewWindow.h"
#include "ui/preview/LastPdfs.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// The pages of a PDF file and the size of each, as its page objects give them.
struct PdfPages {
  int count = 0;
  QSizeF firstPage;  // points
};
PdfPages PagesOf(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QString pdf = QString::fromLatin1(file.readAll());
  if (!pdf.startsWith(QStringLiteral("%PDF-"))) return {};
  static const QRegularExpression page(QStringLiteral("/Type\\s*/Page[^s]"));
  static const QRegularExpression box(QStringLiteral("/MediaBox\\s*\\[\\s*0\\s+0\\s+([0-9.]+)\\s+([0-9.]+)\\s*\\]"));
  const QRegularExpressionMatch first = box.match(pdf);
  return {int(pdf.count(page)), first.hasMatch() ? QSizeF(first.captured(1).toDouble(), first.captured(2).toDouble())
                                                 : QSizeF()};
}

int DarkPixels(QWidget* widget) {
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    const uchar* row = image.constScanLine(y);
    for (int x = 0; x < image.width(); ++x) dark += row[x] < 100;
  }
  return dark;
}

}  // namespace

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
    MainWindowHarness w;
    TypesettingBar* bar = w.controls.typesettingBar;
    QCOMPARE(bar->RouteAtHand(), TypesettingBar::Route::Drawn);  // no pLaTeX on this PC
    QVERIFY(bar->makePdfBox->isChecked());
    TempFolder folder;
    WriteFile(folder / "meibo.csv", Fixture("roster38.csv"));
    const Controls& f = w.controls;
    w.platform->openAnswers = {folder / "meibo.csv"};
    w.Choose(f.openRosterAction);
    w.Choose(f.showRosterAction);
    QCOMPARE(w.state->studentCount, 38);
    w.state->columns = 5, w.state->rows = 8, w.state->totalDesks = 40;
    w.state->seatGrid.Resize(5, 8);
    w.state->seatGrid.Set(0, 7, "500");
    w.state->seatGrid.Set(4, 7, "501");
    f.window->ShowAll();
    w.SwitchToPage(1);
    w.Press(f.numberSeatsButton);
    w.platform->saveAnswers = {folder / "SekiBan.tex", folder / "Zaseki.tex"};
    w.Press(f.saveSeatNumbersButton);
    WaitForPdfs(bar);
    for (int i = 0; i < 38; ++i) w.platform->clipboard += std::to_string(i * 7 % 38 + 1) + "\r\n";
    w.ClickEntry(1, 1);
    w.Press(f.pasteButton);
    w.Press(f.checkSeatNumbersButton);
    w.Choose(f.assembleChartAction);
    w.Choose(f.outputChartAction);
    WaitForPdfs(bar);
    QCOMPARE(w.platform->messages, std::vector<std::string>{});

    const QSizeF jisB5(182 / 25.4 * 72, 257 / 25.4 * 72), a4(210 / 25.4 * 72, 297 / 25.4 * 72);
    const struct {
      LastPdfs::Kind kind;
      QString name;
      QSizeF paper;
    } made[] = {{LastPdfs::Kind::SeatNumberSheet, QStringLiteral("SekiBan"), jisB5},
                {LastPdfs::Kind::LotterySlips, QStringLiteral("KujiHiki"), a4},
                {LastPdfs::Kind::SeatingChart, QStringLiteral("Zaseki"), jisB5.transposed()}};
    for (const auto& m : made) {
      const QString pdfPath = QString::fromStdString(folder / (m.name.toStdString() + ".pdf"));
      const PdfPages pdf = PagesOf(pdfPath);
      QVERIFY2(pdf.count > 0, qPrintable(m.name));
      if (m.kind == LastPdfs::Kind::SeatingChart) QCOMPARE(pdf.count, 2);
      if (m.kind == LastPdfs::Kind::SeatNumberSheet) QCOMPARE(pdf.count, 1);
      // Shown in the program's own preview, its pages drawn.
      auto* preview = qobject_cast<DrawnPreviewWindow*>(f.lastPdfs->PreviewWindow(m.kind));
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
  }

 private:
  static void WaitForPdfs(TypesettingBar* bar) {
    PdfMaker* maker = bar->typesetter;
    if (maker->IsRunning()) {
      QSignalSpy finished(maker, &PdfMaker::Finished);
      QVERIFY(finished.wait(120000));
    }
    MainWindowHarness::Settle();
  }
};

QTEST_MAIN(TestDrawnSeatChange)
#include "test_drawn_seat_change.moc"
