/*
 * Shows one PDF in a window and prints it at true size. ShowPdf loads a file and swaps it into the
 * view; page changes then go through ShowPageNumber, which keeps the button row in step with
 * `document`. Printing runs from PrintOnChosenPrinter through PrintThroughDialog to PrintPdf,
 * which has PaintPage draw each page in bands, so that progress can be told and a stop noticed
 * between them. PrintPdf returns an empty string or a message, and the window passes failures on
 * to `tell`.
 */
#include "ui/preview/QtPdfWindow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfDocumentRenderOptions>
#include <QPdfPageNavigator>
#include <QPdfView>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/preview/DesktopServices.h"

namespace kumoza {

namespace {

// Pages are rendered for the printer at its own resolution up to this; a
// finer printer gets this picture spread over the same paper.
constexpr int MaxPrintDotsPerInch = 600;
// Rows rendered at a time, so a page at printer resolution never needs the
// memory of the whole page at once.
constexpr int RowsPerBand = 512;

QString NativePath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

// Why a PDF could not be shown, in the teacher's words.
QString LoadFailure(const QString& path, QPdfDocument::Error error) {
  QString reason;
  switch (error) {
    case QPdfDocument::Error::FileNotFound:
      reason = messages::PdfFileNotFound();
      break;
    case QPdfDocument::Error::InvalidFileFormat:
      reason = messages::PdfFileBroken();
      break;
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
      reason = messages::PdfFileLocked();
      break;
    // Also reached for Unknown, which ShowPdf passes for a PDF that loads without an error but has
    // no pages.
    default:
      reason = messages::PdfFileUnreadable();
      break;
  }
  return messages::PdfCannotBeShown(NativePath(path), reason);
}

// The size in pixels a page is rendered at for a printer of this resolution.
QSize PrintedPixels(QPdfDocument& document, int page, int printerDotsPerInch) {
  const int dotsPerInch = std::min(printerDotsPerInch, MaxPrintDotsPerInch);
  const QSizeF points = document.pagePointSize(page);
  // A point is 1/72 inch: an A4 height of 842 points at 600 dots per inch gives 842 * 600 / 72 =
  // 7016.7, rounded to 7017 rows.
  return QSize(static_cast<int>(std::lround(points.width() * dotsPerInch / 72.0)),
               static_cast<int>(std::lround(points.height() * dotsPerInch / 72.0)));
}

// Rounds up so that a short last band counts: 7017 rows make (7017 + 511) / 512 = 14 bands, the
// last of 361 rows. This must agree with the loop in PaintPage, or the progress would not end at
// its total.
int BandsOf(const QSize& pixels) { return (pixels.height() + RowsPerBand - 1) / RowsPerBand; }

enum class Painted { Whole, Failed, Stopped };

// Paints one page from the paper's corner at 100 %, band by band; `bandDone`
// is called after each band and stops the page when it returns false.
Painted PaintPage(QPdfDocument& document, int page, QPainter& painter, int printerDotsPerInch,
                  const std::function<bool()>& bandDone) {
  const int dotsPerInch = std::min(printerDotsPerInch, MaxPrintDotsPerInch);
  // Printer dots per rendered pixel: 1 up to 600 dots per inch, 2 at 1200, where a band of 512
  // rows covers 1024 rows of paper.
  const double spread = static_cast<double>(printerDotsPerInch) / dotsPerInch;
  const QSize pixels = PrintedPixels(document, page, printerDotsPerInch);
  // Without this a page of no height would skip the loop and count as Whole.
  if (pixels.isEmpty()) return Painted::Failed;
  for (int top = 0; top < pixels.height(); top += RowsPerBand) {
    const QRect band(0, top, pixels.width(), std::min(RowsPerBand, pixels.height() - top));
    QPdfDocumentRenderOptions options;
    options.setScaledSize(pixels);
    // The scaled size is that of the whole page and the clip picks the band within it, so the
    // bands share one scale and join up.
    options.setScaledClipRect(band);
    const QImage rendered = document.render(page, band.size(), options);
    if (rendered.isNull()) return Painted::Failed;
    // The page comes with a transparent ground; paper is white.
    QImage onPaper(band.size(), QImage::Format_RGB32);
    onPaper.fill(Qt::white);
    // The temporary painter ends with this statement, so `onPaper` is finished before it is drawn
    // on the printer.
    QPainter(&onPaper).drawImage(0, 0, rendered);
    // The target keeps fractions of a dot: at 720 dots per inch the spread is 1.2, and the second
    // band starts at 614.4, just where the first ends.
    painter.drawImage(QRectF(band.x() * spread, band.y() * spread, band.width() * spread, band.height() * spread),
                      onPaper);
    if (!bandDone()) return Painted::Stopped;
  }
  return Painted::Whole;
}

}  // namespace

// Standard sizes are matched upright, so a wide page is turned first and the layout carries the
// orientation: 842 x 595 points becomes 595 x 842, matched as A4, in landscape. A square page
// counts as portrait.
QPageLayout PaperOfPage(const QSizeF& pointSize) {
  const bool landscape = pointSize.width() > pointSize.height();
  const QSizeF portrait = landscape ? pointSize.transposed() : pointSize;
  return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::FuzzyMatch),
                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                     QPageLayout::Point);
}

QString PrintPdf(QPdfDocument& document, QPrinter& printer, const PrintProgress& progress) {
  const int count = document.pageCount();
  if (count <= 0) return messages::NoPagesToPrint();
  int first = 0;
  int last = count - 1;
  // Printer page numbers start at 1, and 0 means not set. Of 5 pages, a range of 3 to 9 gives
  // first = 2 and last = 4; a range starting at 8 prints page 5 alone, and an end before the start
  // prints just the start page.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    first = std::min(printer.fromPage(), count) - 1;
    if (printer.toPage() > 0) last = std::clamp(printer.toPage(), first + 1, count) - 1;
  }
  const QString failed = messages::PrintingFailed();

  printer.setFullPage(true);
  QPageLayout paper = PaperOfPage(document.pagePointSize(first));
  // The first page's paper must be set before the painter begins, since beginning opens that page.
  printer.setPageLayout(paper);
  int totalBands = 0;
  for (int page = first; page <= last; ++page) totalBands += BandsOf(PrintedPixels(document, page, printer.resolution()));
  int bandsDone = 0;
  const auto bandDone = [&] { return !progress || progress(++bandsDone, totalBands); };
  QPainter painter;
  if (!painter.begin(&printer)) return failed;
  for (int page = first; page <= last; ++page) {
    if (page > first) {
      const QPageLayout next = PaperOfPage(document.pagePointSize(page));
      if (!next.isEquivalentTo(paper)) {
        // A new layout takes effect with the page newPage() opens, so it has to be set before that
        // call.
        printer.setPageLayout(next);
        paper = next;
      }
      if (!printer.newPage()) {
        // Abort before returning: the painter's destructor would otherwise end the job normally
        // and let the pages drawn so far come out.
        printer.abort();
        return failed;
      }
    }
    const Painted painted = PaintPage(document, page, painter, printer.resolution(), bandDone);
    if (painted == Painted::Stopped) {
      printer.abort();
      return messages::PrintingStopped();
    }
    if (painted == Painted::Failed) {
      printer.abort();
      return messages::PageCannotBePrinted(page + 1);
    }
  }
  // Ending the painter finishes the job, which can itself fail, so the printer's state is read
  // after it.
  if (!painter.end() || printer.printerState() == QPrinter::Error) return failed;
  return QString();
}

QtPdfWindow::QtPdfWindow(QWidget* parent, std::function<void(const QString&)> tell)
    : QDialog(parent), tell(std::move(tell)) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(Text(u8"PDF プレビュー"));
  setSizeGripEnabled(true);

  auto* layout = new QVBoxLayout(this);
  auto* buttonRow = new QHBoxLayout();
  layout->addLayout(buttonRow);

  buttons = MakePreviewButtons(this, buttonRow);

  // An empty document stands in until the first ShowPdf, so the other methods need no null check.
  document = new QPdfDocument(this);
  pageView = new QPdfView(this);
  pageView->setAccessibleName(Text(u8"PDF のページ"));
  pageView->setPageMode(QPdfView::PageMode::MultiPage);
  pageView->setZoomMode(QPdfView::ZoomMode::FitInView);
  pageView->setDocument(document);
  layout->addWidget(pageView, 1);

  // A page and a half of B5 on a usual screen, never larger than the screen.
  QSize size(760, 820);
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableSize() * 0.9);
  resize(size);

  connect(buttons.previousPage, &QPushButton::clicked, this, &QtPdfWindow::ShowPreviousPage);
  connect(buttons.nextPage, &QPushButton::clicked, this, &QtPdfWindow::ShowNextPage);
  connect(buttons.fitToWindow, &QPushButton::clicked, this, &QtPdfWindow::FitPageToWindow);
  connect(buttons.actualSize, &QPushButton::clicked, this, &QtPdfWindow::ShowActualSize);
  connect(buttons.print, &QPushButton::clicked, this, &QtPdfWindow::PrintOnChosenPrinter);
  connect(buttons.openInViewer, &QPushButton::clicked, this, &QtPdfWindow::OpenInDesktopViewer);
  connect(buttons.close, &QPushButton::clicked, this, &QDialog::close);
  // Scrolling changes the page without a button, so the number and arrows follow the navigator.
  connect(pageView->pageNavigator(), &QPdfPageNavigator::currentPageChanged, this, &QtPdfWindow::ShowPageNumber);
  connect(pageView, &QPdfView::zoomModeChanged, this, [this](QPdfView::ZoomMode mode) {
    buttons.fitToWindow->setChecked(mode == QPdfView::ZoomMode::FitInView);
    buttons.actualSize->setChecked(mode == QPdfView::ZoomMode::Custom && pageView->zoomFactor() == 1.0);
  });
  ShowPageNumber();
}

QtPdfWindow::~QtPdfWindow() = default;

QString QtPdfWindow::ShowPdf(const QString& path) {
  // Read into a document of its own first, so a PDF that cannot be read
  // leaves the one shown in place.
  auto* loaded = new QPdfDocument(this);
  const QPdfDocument::Error error = loaded->load(path);
  if (error != QPdfDocument::Error::None || loaded->pageCount() <= 0) {
    delete loaded;
    return LoadFailure(path, error == QPdfDocument::Error::None ? QPdfDocument::Error::Unknown : error);
  }
  // The view gets the new document before the old one is deleted, so it is not left pointing at a
  // freed one.
  pageView->setDocument(loaded);
  delete document;
  document = loaded;
  pdfPath = QFileInfo(path).absoluteFilePath();
  setWindowTitle(Text(u8"%1 - PDF プレビュー").arg(QFileInfo(path).fileName()));
  GoToPage(0);
  ShowPageNumber();
  show();
  raise();
  activateWindow();
  return QString();
}

int QtPdfWindow::CurrentPage() const {
  const int count = document->pageCount();
  return count > 0 ? std::clamp(pageView->pageNavigator()->currentPage(), 0, count - 1) : 0;
}

void QtPdfWindow::GoToPage(int page) {
  pageView->pageNavigator()->jump(page, QPointF(), pageView->zoomFactor());
  ShowPageNumber();
}

void QtPdfWindow::ShowPageNumber() {
  const int count = document->pageCount();
  const int page = CurrentPage();
  buttons.pageNumber->setText(count > 0 ? Text(u8"%1 / %2 ページ").arg(page + 1).arg(count) : QString());
  buttons.previousPage->setEnabled(count > 0 && page > 0);
  buttons.nextPage->setEnabled(count > 0 && page < count - 1);
  const bool loaded = count > 0;
  buttons.print->setEnabled(loaded);
  buttons.openInViewer->setEnabled(loaded);
}

void QtPdfWindow::ShowPreviousPage() { GoToPage(std::max(CurrentPage() - 1, 0)); }

void QtPdfWindow::ShowNextPage() { GoToPage(std::min(CurrentPage() + 1, document->pageCount() - 1)); }

void QtPdfWindow::FitPageToWindow() {
  // Read before the zoom changes, since the new scale can bring another page into view.
  const int page = CurrentPage();
  pageView->setZoomMode(QPdfView::ZoomMode::FitInView);
  GoToPage(page);
}

void QtPdfWindow::ShowActualSize() {
  const int page = CurrentPage();
  pageView->setZoomMode(QPdfView::ZoomMode::Custom);
  pageView->setZoomFactor(1.0);
  // The zoomModeChanged handler cannot be relied on here: it runs before the factor becomes 1.0,
  // and not at all when the mode was already Custom.
  buttons.actualSize->setChecked(true);
  GoToPage(page);
}

bool QtPdfWindow::PrintThroughDialog(QPrinter& printer) {
  if (document->pageCount() <= 0) return false;
  printer.setDocName(QFileInfo(pdfPath).fileName());
  printer.setFullPage(true);
  // Gives the dialog the first page's paper to start from; PrintPdf sets the layout again for the
  // pages it prints, whatever was chosen there.
  printer.setPageLayout(PaperOfPage(document->pagePointSize(0)));
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, document->pageCount());
  if (dialog.exec() != QDialog::Accepted) return false;
  // Rendering a page for the printer takes seconds: a progress window tells
  // how far it is and can stop it; the other windows wait meanwhile.
  QProgressDialog progressWindow(messages::PrintingPdf(QFileInfo(pdfPath).fileName()), Text(u8"中止"), 0, 1, this);
  progressWindow.setWindowTitle(windowTitle());
  progressWindow.setWindowModality(Qt::ApplicationModal);
  progressWindow.setMinimumDuration(0);
  // Reaching the maximum would otherwise reset and hide the window while PrintPdf still has to
  // finish the job.
  progressWindow.setAutoClose(false);
  progressWindow.setAutoReset(false);
  progressWindow.setValue(0);
  progressWindow.show();
  printingProgress = &progressWindow;
  const QString failure = PrintPdf(*document, printer, [&](int done, int total) {
    progressWindow.setMaximum(total);
    progressWindow.setValue(done);  // a modal progress window lets "中止" through here
    return !progressWindow.wasCanceled();
  });
  // The window lives on this stack frame, so the member must not keep pointing at it.
  printingProgress = nullptr;
  progressWindow.close();
  // The teacher's own "中止" needs no message.
  if (!failure.isEmpty() && failure != messages::PrintingStopped() && tell) tell(failure);
  // True even after a failed or stopped print, so PrintOnChosenPrinter does not add its message
  // about a missing printer.
  return true;
}

// PrintThroughDialog also returns false for a PDF without pages, so the page count is checked
// again before a missing printer is blamed.
void QtPdfWindow::PrintOnChosenPrinter() {
  QPrinter printer(QPrinter::HighResolution);
  // Without a printer the dialog still offers a PDF file to print into; a
  // teacher who leaves it is told why no printer was there to choose.
  if (!PrintThroughDialog(printer) && document->pageCount() > 0 && !PrinterSetUp() && tell) {
    tell(messages::NoPrinterSetUp());
  }
}

void QtPdfWindow::OpenInDesktopViewer() {
  if (pdfPath.isEmpty()) return;
  // Captured by value below, so the message names the file that was asked for even if another PDF
  // is shown by then.
  const QString shown = NativePath(pdfPath);
  OpenInPdfViewer(pdfPath, this, [this, shown] {
    if (tell) tell(messages::NoPdfViewer(shown));
  });
}

}  // namespace kumoza
