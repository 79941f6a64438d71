// The PDF preview window and printing, on PDFs typeset from the project's own
// documents with pLaTeX and dvipdfmx.

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/Application.h"
#include "ui/looks/Assets.h"
#include "ui/preview/QtPdfWindow.h"
#include "ui/preview/DesktopServices.h"
#include "FakePdfOpener.h"

using namespace kumoza;
using kumoza::test::FakePdfOpener;

namespace {

// Typesets a Shift_JIS document of tests/fixtures into `folder` the way the
// README does by hand; returns the PDF's path, empty on failure.
QString TypesetFixture(const QString& folder, const QString& fixture, const QStringList& paper) {
  // KUMOZA_FIXTURES is a string literal from the build, joined to the "/" at compile time. The
  // source is copied first so that everything the tools write ends up in `folder`.
  const QString source = QStringLiteral(KUMOZA_FIXTURES "/") + fixture;
  // The name up to its last dot, so "Zaseki38.tex" gives "Zaseki38". Both tools keep this base for
  // their .dvi and .pdf.
  const QString base = QFileInfo(fixture).completeBaseName();
  // QFile::copy() does not overwrite. A second call with the same fixture and folder would fail
  // here and return an empty path.
  if (!QFile::copy(source, folder + QLatin1Char('/') + fixture)) return QString();
  auto run = [&](const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // waitForFinished() is false when the program could not start or is still running after two
    // minutes. A crash shows only in exitStatus() and an error of the tool only in exitCode(), so
    // all three are needed.
    return process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
  };
  // The source is Shift_JIS, which platex has to be told. The other two options make an error end
  // the run; otherwise platex could wait for input until the time limit.
  if (!run(QStringLiteral("platex"), {QStringLiteral("-kanji=sjis"), QStringLiteral("-interaction=nonstopmode"),
                                      QStringLiteral("-halt-on-error"), fixture}))
    return QString();
  // The paper options go before the file name. An empty list leaves the paper to dvipdfmx's own
  // setting.
  if (!run(QStringLiteral("dvipdfmx"), paper + QStringList{base + QStringLiteral(".dvi")})) return QString();
  return folder + QLatin1Char('/') + base + QStringLiteral(".pdf");
}

// The share of a picture's pixels that are dark: ink on the page.
double InkShare(const QImage& picture) {
  // RGB32 stores each pixel as one QRgb, which is what allows the scan lines to be read through a
  // QRgb pointer below.
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  qint64 dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    // The comparison counts as 0 or 1. A pixel is dark below the middle of the grey scale.
    for (int x = 0; x < image.width(); ++x) dark += qGray(line[x]) < 128;
  }
  // A null picture would give 0 / 0, so it is reported as no ink. The product is taken in 64 bits.
  // For scale, a share of 0.005 in an 800 x 600 picture is 2400 dark pixels.
  return image.isNull() ? 0 : static_cast<double>(dark) / (static_cast<qint64>(image.width()) * image.height());
}

// A page rendered on white at a given width, for comparing two PDFs' pages.
QImage PageOnWhite(QPdfDocument& document, int page, int width) {
  const QSizeF points = document.pagePointSize(page);
  // The height follows from the page's proportions: JIS B5 at 182 x 257 mm and 400 pixels wide
  // gives 565 pixels.
  const QSize size(width, qRound(width * points.height() / points.width()));
  QImage paper(size, QImage::Format_RGB32);
  paper.fill(Qt::white);
  // The rendered page can have a transparent background, which would count as black when grey
  // values are taken, so it is painted onto white. The painter is a temporary and has finished by
  // the end of the statement, before the picture is returned.
  QPainter(&paper).drawImage(0, 0, document.render(page, size));
  return paper;
}

// The smallest rectangle holding every marked pixel of a page on white.
QRect InkBox(const QImage& page) {
  // A null rectangle is neutral in a union, so the first marked pixel sets the box. A blank page
  // leaves it null, with width 0.
  QRect box;
  for (int y = 0; y < page.height(); ++y) {
    for (int x = 0; x < page.width(); ++x) {
      // The limit is lighter than the one in InkShare(), so the soft grey edges of strokes belong
      // to the box as well.
      if (qGray(page.pixel(x, y)) < 200) box |= QRect(x, y, 1, 1);
    }
  }
  return box;
}

}  // namespace

// Receives what the preview hands to the desktop's viewer.
class TestQtPdfWindow : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test recognises the names initTestCase, init and cleanup. The first runs once before all
  // tests, the other two around every test and every data row.
  void initTestCase();
  void init();
  void cleanup();

  void testWindowShowsEveryPageWithItsNumber();
  void testZoomFitsTheWindowOrShowsActualSize();
  // Qt Test pairs this with the function of the same name without "_data" and runs that one once
  // for each row added here.
  void testPrintingKeepsPagesPaperAndScale_data();
  void testPrintingKeepsPagesPaperAndScale();
  void testPrintButtonAsksThePrintDialogForTheDocumentsPaper();
  void testPrintingShowsItsProgressAndStopsOnRequest();
  void testUnreadablePdfIsToldInJapaneseAndKeepsTheShownOne();
  void testOpenHandsThePdfToTheDesktopViewer();
  void testOpenWithoutAPdfViewerIsToldInJapanese();
  void testPrintWithoutAPrinterSaysHowToAddOne();
  void testButtonsAreNamedAndCloseHidesTheWindow();

 private:
  // An unknown name gives an empty path rather than an error.
  QString Pdf(const QString& name) const { return pdfs.value(name); }

  // Holds the typeset fixtures and the files the tests print. It is shared by all tests, so
  // printed files need names that do not collide.
  QTemporaryDir folder;
  QMap<QString, QString> pdfs;  // sheet, slips, chart
  // Owned by the test: built in init() and deleted in cleanup(), without a Qt parent.
  QtPdfWindow* preview = nullptr;
  // The messages the window would have shown to the user, collected by the callback given to it in
  // init().
  QStringList told;
};

void TestQtPdfWindow::initTestCase() {
  PrepareApplication(*qApp);
  QVERIFY(folder.isValid());
  if (QStandardPaths::findExecutable(QStringLiteral("platex")).isEmpty() ||
      QStandardPaths::findExecutable(QStringLiteral("dvipdfmx")).isEmpty()) {
    // A skip in initTestCase() skips all tests of the class, so they may take for granted that the
    // PDFs exist.
    QSKIP("platex or dvipdfmx is not installed (texlive-lang-japanese): no PDF to preview");
  }
  // The page size JIS B5, portrait, in the form dvipdfmx takes after -p. The chart below adds -l
  // for landscape.
  const QStringList jisB5{QStringLiteral("-p"), QStringLiteral("182mm,257mm")};
  pdfs[QStringLiteral("sheet")] = TypesetFixture(folder.path(), QStringLiteral("seat-number-sheet-example.tex"), jisB5);
  pdfs[QStringLiteral("slips")] = TypesetFixture(folder.path(), QStringLiteral("lottery-slips-example.tex"), {});
  pdfs[QStringLiteral("chart")] =
      TypesetFixture(folder.path(), QStringLiteral("Zaseki38.tex"), jisB5 + QStringList{QStringLiteral("-l")});
  // TypesetFixture() returns an empty path on failure. That path does not exist either, so a
  // failed run stops here instead of in some later test.
  for (const QString& pdf : pdfs) QVERIFY2(QFileInfo::exists(pdf), qPrintable(pdf));
}

void TestQtPdfWindow::init() {
  told.clear();
  // A new window for every test means page, zoom and shown file start afresh. The callback appends
  // to `told`, which is why that list is cleared first.
  preview = new QtPdfWindow(nullptr, [this](const QString& text) { told << text; });
}

void TestQtPdfWindow::cleanup() {
  // Runs after a failed test too, so the window never leaks into the next one.
  delete preview;
  preview = nullptr;
}

void TestQtPdfWindow::testWindowShowsEveryPageWithItsNumber() {
  // ShowPdf() reports success with an empty string and failure with the message to show.
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("chart"))), QString());
  QVERIFY(QTest::qWaitForWindowExposed(preview));
  // The chart has two pages, which is what makes the page buttons testable in both directions.
  QCOMPARE(preview->document->pageCount(), 2);
  QCOMPARE(preview->pageView->pageMode(), QPdfView::PageMode::MultiPage);
  QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / 2 ページ"));
  QVERIFY(!preview->buttons.previousPage->isEnabled());
  QVERIFY(preview->buttons.nextPage->isEnabled());
  QVERIFY(preview->windowTitle().startsWith(QStringLiteral("Zaseki38.pdf")));

  // The page is drawn: the chart's ruled table is ink in the view.
  QTRY_VERIFY_WITH_TIMEOUT(InkShare(preview->pageView->viewport()->grab().toImage()) > 0.005, 10000);

  QTest::mouseClick(preview->buttons.nextPage, Qt::LeftButton);
  QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("2 / 2 ページ"));
  // The navigator counts from 0 and the label from 1, so page 1 here is the "2" in "2 / 2".
  QCOMPARE(preview->pageView->pageNavigator()->currentPage(), 1);
  QVERIFY(preview->buttons.previousPage->isEnabled());
  QVERIFY(!preview->buttons.nextPage->isEnabled());
  // The view renders its pages in the background, so the ink may appear some time after the click.
  // The check is repeated for up to ten seconds.
  QTRY_VERIFY_WITH_TIMEOUT(InkShare(preview->pageView->viewport()->grab().toImage()) > 0.005, 10000);

  QTest::mouseClick(preview->buttons.previousPage, Qt::LeftButton);
  QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / 2 ページ"));

  // Scrolling through the pages moves the number along.
  QScrollBar* scroll = preview->pageView->verticalScrollBar();
  // No button is pressed here. The label has to follow the page the view itself reports, and it
  // may do so only after events have been handled.
  scroll->setValue(scroll->maximum());
  QTRY_COMPARE(preview->buttons.pageNumber->text(), QStringLiteral("2 / 2 ページ"));

  // A one-page PDF: neither way goes anywhere.
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("sheet"))), QString());
  // The same window had page 2 of 2 on show, so page and total must both start over with the new
  // file.
  QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / 1 ページ"));
  QVERIFY(!preview->buttons.previousPage->isEnabled());
  QVERIFY(!preview->buttons.nextPage->isEnabled());
}

void TestQtPdfWindow::testZoomFitsTheWindowOrShowsActualSize() {
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("sheet"))), QString());
  QVERIFY(QTest::qWaitForWindowExposed(preview));
  QPdfView* view = preview->pageView;
  QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::FitInView);
  QVERIFY(preview->buttons.fitToWindow->isChecked());
  // The whole page is in the window: nothing to scroll but the grey margin
  // around it.
  QVERIFY(view->verticalScrollBar()->maximum() <= view->documentMargins().top() + view->documentMargins().bottom());

  QTest::mouseClick(preview->buttons.actualSize, Qt::LeftButton);
  QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::Custom);
  QCOMPARE(view->zoomFactor(), 1.0);
  QVERIFY(preview->buttons.actualSize->isChecked());
  QVERIFY(!preview->buttons.fitToWindow->isChecked());
  // JIS B5 is 257 mm tall: at 100 % taller than the window, so it scrolls by
  // what does not fit.
  const double pageHeight = 257 / 25.4 * view->logicalDpiY();
  QVERIFY(view->verticalScrollBar()->maximum() > 0);
  // The scroll bar's maximum is the content's height minus the viewport's, so adding the viewport
  // gives the content back. It includes the margins around the page, for which the 40 pixels leave
  // room.
  QVERIFY2(std::abs(view->verticalScrollBar()->maximum() + view->viewport()->height() - pageHeight) < 40,
           qPrintable(QStringLiteral("%1 + %2 vs %3")
                          .arg(view->verticalScrollBar()->maximum())
                          .arg(view->viewport()->height())
                          .arg(pageHeight)));

  QTest::mouseClick(preview->buttons.fitToWindow, Qt::LeftButton);
  QCOMPARE(view->zoomMode(), QPdfView::ZoomMode::FitInView);
  QVERIFY(preview->buttons.fitToWindow->isChecked());
  // Going back to the fitted size may need a round of layout before the scroll range shrinks, so
  // this check is repeated while the first one was not.
  QTRY_VERIFY(view->verticalScrollBar()->maximum() <= view->documentMargins().top() + view->documentMargins().bottom());
}

void TestQtPdfWindow::testPrintingKeepsPagesPaperAndScale_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<int>("pages");
  // Paper and orientation travel as plain ints, so the enums need no support of their own in the
  // data table. The test converts what it finds in the same way.
  QTest::addColumn<int>("paper");
  QTest::addColumn<int>("orientation");
  QTest::newRow("seat-number sheet, JIS B5 portrait") << QStringLiteral("sheet") << 1 << int(QPageSize::JisB5)
                                                       << int(QPageLayout::Portrait);
  QTest::newRow("lottery slips, A4 portrait") << QStringLiteral("slips") << 1 << int(QPageSize::A4)
                                              << int(QPageLayout::Portrait);
  QTest::newRow("seating chart, JIS B5 landscape") << QStringLiteral("chart") << 2 << int(QPageSize::JisB5)
                                                   << int(QPageLayout::Landscape);
}

void TestQtPdfWindow::testPrintingKeepsPagesPaperAndScale() {
  QFETCH(QString, kind);
  QFETCH(int, pages);
  QFETCH(int, paper);
  QFETCH(int, orientation);
  QPdfDocument source;
  // The PDF is loaded directly and no preview window takes part, so this test covers PaperOfPage()
  // and PrintPdf() on their own.
  QCOMPARE(source.load(Pdf(kind)), QPdfDocument::Error::None);
  QCOMPARE(source.pageCount(), pages);
  // The layout is worked out from the page size in points alone. The chart is about 728 x 516
  // points, which has to be recognised as JIS B5 turned to landscape.
  const QPageLayout layout = PaperOfPage(source.pagePointSize(0));
  QCOMPARE(int(layout.pageSize().id()), paper);
  QCOMPARE(int(layout.orientation()), orientation);

  const QString printed = folder.filePath(kind + QStringLiteral("-printed.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed);
  // A modest resolution keeps the rendering small: JIS B5 comes to about 1075 x 1518 pixels at 150
  // dpi.
  printer.setResolution(150);
  // A paper the teacher's printer had before: the PDF's own paper wins.
  printer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20)));
  // Progress comes band by band, one more each time, up to the whole.
  QList<int> done;
  int total = 0;
  // An empty result means the printing succeeded, as with ShowPdf().
  QCOMPARE(PrintPdf(source, printer,
                    [&](int bandsDone, int bandsTotal) {
                      done << bandsDone;
                      total = bandsTotal;
                      return true;
                    }),
           QString());
  // The total counts the bands of all pages together, and a page has at least one.
  QVERIFY(total >= pages);
  QCOMPARE(done.size(), total);
  // Together with the size check this shows one report per band, without gaps or repeats: with a
  // total of 6, the list must be 1 to 6.
  for (int i = 0; i < done.size(); ++i) QCOMPARE(done[i], i + 1);

  QPdfDocument result;
  QCOMPARE(result.load(printed), QPdfDocument::Error::None);
  QCOMPARE(result.pageCount(), pages);
  for (int page = 0; page < pages; ++page) {
    const QSizeF want = source.pagePointSize(page);
    const QSizeF got = result.pagePointSize(page);
    // Sizes are allowed to differ by 1.5 points, about half a millimetre. Rounding to whole pixels
    // at 150 dpi accounts for at most 0.48 points per pixel.
    QVERIFY2(std::abs(want.width() - got.width()) < 1.5 && std::abs(want.height() - got.height()) < 1.5,
             qPrintable(QStringLiteral("page %1: %2 x %3 pt printed as %4 x %5 pt")
                            .arg(page + 1)
                            .arg(want.width())
                            .arg(want.height())
                            .arg(got.width())
                            .arg(got.height())));
    // 100 %, from the paper's corner: the ink sits where it sits on the PDF's
    // own page, to a pixel or two of a 400-pixel-wide picture.
    const QImage original = PageOnWhite(source, page, 400);
    // Both pages are drawn at the same width, so the ink boxes can be compared pixel by pixel
    // whatever the resolution of the print.
    const QImage copy = PageOnWhite(result, page, 400);
    const QRect wantInk = InkBox(original);
    const QRect gotInk = InkBox(copy);
    // Two blank pages would have equal boxes and pass the comparison below, so there must be real
    // ink first.
    QVERIFY(wantInk.width() > 100);
    // Checking all four edges catches a change of scale as well as a shift. A print shrunk to 97 %
    // would move a right edge at pixel 350 by about 10. The 20-point margin set on the printer
    // above, if it were added, would shift JIS B5 portrait by about 15.
    for (auto [a, b] : {std::pair{wantInk.left(), gotInk.left()}, {wantInk.top(), gotInk.top()},
                        {wantInk.right(), gotInk.right()}, {wantInk.bottom(), gotInk.bottom()}}) {
      QVERIFY2(std::abs(a - b) <= 2, qPrintable(QStringLiteral("ink at (%1, %2)-(%3, %4) printed at (%5, %6)-(%7, %8)")
                                                     .arg(wantInk.left()).arg(wantInk.top())
                                                     .arg(wantInk.right()).arg(wantInk.bottom())
                                                     .arg(gotInk.left()).arg(gotInk.top())
                                                     .arg(gotInk.right()).arg(gotInk.bottom())));
    }
  }
}

void TestQtPdfWindow::testPrintButtonAsksThePrintDialogForTheDocumentsPaper() {
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("chart"))), QString());
  const QString printed = folder.filePath(QStringLiteral("through-dialog.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed);
  printer.setResolution(100);
  QPageLayout offered;
  bool dialogSeen = false;
  // Set before PrintThroughDialog(), which blocks while the dialog is open. The timer fires inside
  // the dialog's event loop.
  QTimer::singleShot(0, this, [&] {
    auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
    // Leaving without a mark keeps `dialogSeen` false, and the check after the call then fails.
    if (!dialog) return;
    dialogSeen = true;
    // Copied before accepting, so this is the paper the dialog offered and not one set during
    // printing. The printer was given no layout here, so JIS B5 landscape has to come from the
    // shown PDF.
    offered = dialog->printer()->pageLayout();
    // Accepting starts the real printing into the file, which is complete when
    // PrintThroughDialog() returns.
    dialog->accept();
  });
  preview->PrintThroughDialog(printer);
  QVERIFY(dialogSeen);
  QCOMPARE(offered.pageSize().id(), QPageSize::JisB5);
  QCOMPARE(offered.orientation(), QPageLayout::Landscape);
  QVERIFY(told.isEmpty());

  QPdfDocument result;
  QCOMPARE(result.load(printed), QPdfDocument::Error::None);
  QCOMPARE(result.pageCount(), 2);
  // The offered layout alone does not prove the result, so the printed page itself must be wider
  // than high.
  QVERIFY(result.pagePointSize(0).width() > result.pagePointSize(0).height());
}

// Printing renders for seconds: a progress window says what is printed and
// how far it is, and its "中止" stops the printing without a message.
void TestQtPdfWindow::testPrintingShowsItsProgressAndStopsOnRequest() {
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("chart"))), QString());
  const QString printed = folder.filePath(QStringLiteral("stopped.pdf"));
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(printed);
  printer.setResolution(300);
  QString label;
  // -1 stands for "not stopped yet". The watcher uses it to act once, and the check after the run
  // uses it to see that it acted at all.
  int valueWhenStopped = -1;
  int maximum = 0;
  bool modal = false;
  QTimer watcher;
  // An interval of 0 fires on every pass of the event loop, in whichever loop is running: first
  // that of the print dialog, then the passes made while printing.
  watcher.setInterval(0);
  connect(&watcher, &QTimer::timeout, this, [&] {
    // The print dialog comes first and is accepted. Later calls find no print dialog and go on to
    // the progress window.
    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      dialog->accept();
      return;
    }
    QProgressDialog* progress = preview->printingProgress;
    // The click has to wait until the progress window exists, is visible and has at least one band
    // done. Once a value is noted, later ticks do nothing.
    if (!progress || !progress->isVisible() || progress->value() < 1 || valueWhenStopped >= 0) return;
    // Everything is read before the click, because stopping may take the progress window away.
    label = progress->labelText();
    maximum = progress->maximum();
    valueWhenStopped = progress->value();
    modal = QApplication::activeModalWidget() == progress;
    // QProgressDialog offers no access to its cancel button, so the button is looked up among the
    // children by its caption.
    const auto buttons = progress->findChildren<QPushButton*>();
    for (QPushButton* button : buttons) {
      if (button->text() == QStringLiteral("中止")) QTest::mouseClick(button, Qt::LeftButton);
    }
  });
  watcher.start();
  preview->PrintThroughDialog(printer);
  watcher.stop();

  // The label stays empty if the progress window never came up, so this comparison fails in that
  // case too.
  QCOMPARE(label, QStringLiteral("「Zaseki38.pdf」を印刷しています…"));
  QVERIFY(modal);
  // The stop must fall in the middle: after at least one band and before the last. Otherwise the
  // run would have finished by itself and the test would show nothing about stopping.
  QVERIFY2(valueWhenStopped >= 1 && valueWhenStopped < maximum,
           qPrintable(QStringLiteral("stopped at %1 of %2").arg(valueWhenStopped).arg(maximum)));
  // The pointer must be null again after the call, so nothing can reach a progress window that is
  // over.
  QVERIFY(!preview->printingProgress);
  QVERIFY2(told.isEmpty(), qPrintable(told.join(QLatin1Char('\n'))));
  // Nothing whole was printed: no second page reached the printer.
  QPdfDocument result;
  // A stopped print may leave a file that cannot be loaded or one holding the first page only.
  // Both are accepted; two pages would mean the printing went on.
  QVERIFY(result.load(printed) != QPdfDocument::Error::None || result.pageCount() < 2);
}

void TestQtPdfWindow::testUnreadablePdfIsToldInJapaneseAndKeepsTheShownOne() {
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("chart"))), QString());
  QFile chart(Pdf(QStringLiteral("chart")));
  QVERIFY(chart.open(QIODevice::ReadOnly));
  // The bytes of a real PDF, from which the truncated case below is cut.
  const QByteArray bytes = chart.readAll();

  struct Case {
    const char* name;
    QByteArray content;  // written to the file; null: no file at all
    // The expected end of the message. When empty, only the beginning is checked, as for the
    // truncated file.
    QString reason;
  };
  const Case cases[] = {
      {"missing.pdf", QByteArray(), QStringLiteral("ファイルが見つかりません。")},
      {"empty.pdf", QByteArray(""), QStringLiteral("ファイルが壊れているか、PDF ではありません。")},
      {"text.pdf", QByteArray("%% not a PDF at all\n"), QStringLiteral("ファイルが壊れているか、PDF ではありません。")},
      {"cut.pdf", bytes.left(bytes.size() / 3), QString()},
  };
  for (const Case& c : cases) {
    const QString path = folder.filePath(QString::fromLatin1(c.name));
    // A null QByteArray and an empty one differ here: QByteArray() writes no file, while
    // QByteArray("") creates one of zero bytes.
    if (!c.content.isNull()) {
      QFile file(path);
      QVERIFY(file.open(QIODevice::WriteOnly));
      // The file object ends with this block, which closes the file and writes its buffer out
      // before ShowPdf() reads it.
      file.write(c.content);
    }
    const QString message = preview->ShowPdf(path);
    QVERIFY2(message.startsWith(QStringLiteral("PDF ファイル「%1」を表示できません。").arg(QDir::toNativeSeparators(path))),
             qPrintable(c.name + QStringLiteral(": ") + message));
    if (!c.reason.isEmpty()) QVERIFY2(message.endsWith(c.reason), qPrintable(message));
    // The chart stays on show.
    QCOMPARE(preview->PdfPath(), QFileInfo(Pdf(QStringLiteral("chart"))).absoluteFilePath());
    // Path, document and label are all checked after each failure, so a load that fails halfway
    // cannot leave the window with parts of two files.
    QCOMPARE(preview->document->pageCount(), 2);
    QCOMPARE(preview->buttons.pageNumber->text(), QStringLiteral("1 / 2 ページ"));
  }
}

void TestQtPdfWindow::testOpenHandsThePdfToTheDesktopViewer() {
  FakePdfOpener opener(0);
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("slips"))), QString());
  QTest::mouseClick(preview->buttons.openInViewer, Qt::LeftButton);
  // The list must hold exactly one entry, the absolute path. It is polled because the opener runs
  // apart from the window.
  QTRY_COMPARE(opener.Opened(), QStringList{QFileInfo(Pdf(QStringLiteral("slips"))).absoluteFilePath()});
  // That no message comes cannot be waited for as an event, so a fixed time has to pass before the
  // list is checked.
  QTest::qWait(300);  // the opener's end is heard
  QVERIFY(told.isEmpty());
}

void TestQtPdfWindow::testOpenWithoutAPdfViewerIsToldInJapanese() {
  const QString message = QStringLiteral("PDF を開くプログラムが見つかりませんでした。「印刷」で印刷するか、ファイル「%1」を"
                                         "PDF ビューアーで開いてください。")
                              .arg(QDir::toNativeSeparators(QFileInfo(Pdf(QStringLiteral("slips"))).absoluteFilePath()));
  // xdg-open starts, then finds no program for PDFs (3) or its desktop's
  // opener fails (4); or there is no xdg-open at all.
  const struct {
    const char* name;
    int exitCode;
    bool installed;
  } cases[] = {{"no viewer", 3, true}, {"opener failed", 4, true}, {"no xdg-open", 0, false}};
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("slips"))), QString());
  for (const auto& c : cases) {
    // Each round expects exactly one message, so those of the previous round must go first.
    told.clear();
    FakePdfOpener opener(c.exitCode, c.installed);
    QTest::mouseClick(preview->buttons.openInViewer, Qt::LeftButton);
    // The whole list is compared: a second message for the same failure would fail as much as
    // none. The exit status arrives later than the click, hence the polling.
    QTRY_COMPARE(told, QStringList{message});
    // With an opener present the file was handed over before the failure; without one nothing can
    // have been handed over.
    QCOMPARE(opener.Opened().size(), c.installed ? 1 : 0);
    QVERIFY2(preview->isVisible(), c.name);
  }
}

// "印刷" on a system without a printer: the dialog offers only a PDF file;
// left without printing, it says how to set a printer up.
void TestQtPdfWindow::testPrintWithoutAPrinterSaysHowToAddOne() {
  // The advice is tied to having no printer, so on a system with one there is nothing to check.
  if (PrinterSetUp()) QSKIP("this system has a printer set up");
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("slips"))), QString());
  bool dialogSeen = false;
  // The click on the print button blocks while the dialog is open, so the answer has to be queued
  // before it.
  QTimer::singleShot(0, this, [&] {
    if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) {
      dialogSeen = true;
      dialog->reject();
    }
  });
  QTest::mouseClick(preview->buttons.print, Qt::LeftButton);
  QVERIFY(dialogSeen);
  // The click has returned only after the dialog closed, so the message is there without waiting.
  // The size is checked before told[0] is used.
  QCOMPARE(told.size(), 1);
  QVERIFY2(told[0].startsWith(QStringLiteral("プリンターが設定されていないため、紙には印刷できません")), qPrintable(told[0]));
  QVERIFY2(told[0].contains(QStringLiteral("「プリンター」")), qPrintable(told[0]));
}

void TestQtPdfWindow::testButtonsAreNamedAndCloseHidesTheWindow() {
  // Before any PDF there is nothing to print or open.
  QVERIFY(!preview->buttons.print->isEnabled());
  QVERIFY(!preview->buttons.openInViewer->isEnabled());
  QCOMPARE(preview->ShowPdf(Pdf(QStringLiteral("sheet"))), QString());
  QVERIFY(preview->isVisible());
  for (QPushButton* button : {preview->buttons.previousPage, preview->buttons.nextPage, preview->buttons.fitToWindow,
                              preview->buttons.actualSize, preview->buttons.print, preview->buttons.openInViewer,
                              preview->buttons.close}) {
    // A screen reader reads the accessible name, so it must match the caption that is seen.
    QCOMPARE(button->accessibleName(), button->text());
    QVERIFY(!button->toolTip().isEmpty());
  }
  QCOMPARE(preview->buttons.print->text(), QStringLiteral("印刷"));
  QCOMPARE(preview->buttons.openInViewer->text(), QStringLiteral("PDF を開く"));
  QCOMPARE(preview->buttons.close->text(), QStringLiteral("閉じる"));
  // Icons cannot be compared directly, so both are rendered at 32 pixels and compared as pictures.
  QCOMPARE(preview->windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());

  // Closing must only hide the window. The object is still used on the next line and deleted in
  // cleanup(), which would be a second delete if closing had destroyed it.
  QTest::mouseClick(preview->buttons.close, Qt::LeftButton);
  QVERIFY(!preview->isVisible());
}

QTEST_MAIN(TestQtPdfWindow)
#include "test_qtpdf_window.moc"
