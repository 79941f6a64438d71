#include "ui/preview/DrawnPreviewWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "pdf/DrawnPdfMaker.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/preview/DesktopServices.h"

namespace kumoza {

namespace {

QString NativePath(const QString& path) { return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()); }

}  // namespace

DrawnPreviewWindow::DrawnPreviewWindow(QWidget* parent, std::function<void(const QString&)> tell)
    : QDialog(parent), tell(std::move(tell)) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                 Qt::WindowCloseButtonHint);
  setWindowTitle(Text(u8"PDF プレビュー"));
  setSizeGripEnabled(true);

  auto* layout = new QVBoxLayout(this);
  auto* buttonRow = new QHBoxLayout();
  layout->addLayout(buttonRow);

  buttons = MakePreviewButtons(this, buttonRow);

  pageView = new QPrintPreviewWidget(this);
  pageView->setAccessibleName(Text(u8"PDF のページ"));
  pageView->setViewMode(QPrintPreviewWidget::SinglePageView);
  pageView->setZoomMode(QPrintPreviewWidget::FitInView);
  layout->addWidget(pageView, 1);

  // A page and a half of B5 on a usual screen, never larger than the screen.
  QSize size(760, 820);
  if (const QScreen* screen = this->screen()) size = size.boundedTo(screen->availableSize() * 0.9);
  resize(size);

  connect(pageView, &QPrintPreviewWidget::paintRequested, this, &DrawnPreviewWindow::PaintPages);
  connect(pageView, &QPrintPreviewWidget::previewChanged, this, &DrawnPreviewWindow::ShowPageNumber);
  connect(buttons.previousPage, &QPushButton::clicked, this,
          [this] { pageView->setCurrentPage(std::max(pageView->currentPage() - 1, 1)); ShowPageNumber(); });
  connect(buttons.nextPage, &QPushButton::clicked, this, [this] {
    pageView->setCurrentPage(std::min(pageView->currentPage() + 1, PageCount()));
    ShowPageNumber();
  });
  connect(buttons.fitToWindow, &QPushButton::clicked, this,
          [this] { pageView->setZoomMode(QPrintPreviewWidget::FitInView); });
  connect(buttons.actualSize, &QPushButton::clicked, this, &DrawnPreviewWindow::ShowActualSize);
  connect(buttons.print, &QPushButton::clicked, this, &DrawnPreviewWindow::PrintOnChosenPrinter);
  connect(buttons.openInViewer, &QPushButton::clicked, this, &DrawnPreviewWindow::OpenInSystemViewer);
  connect(buttons.close, &QPushButton::clicked, this, &QDialog::close);
  ShowPageNumber();
}

QString DrawnPreviewWindow::ShowPdf(const QString& path) {
  if (!QFileInfo(path).isFile()) return messages::PdfCannotBeShown(NativePath(path), messages::PdfFileUnreadable());
  // A failure known at once is the answer; one known later is told.
  auto answered = std::make_shared<bool>(false);
  auto failure = std::make_shared<QString>();
  const QString message = messages::NoPdfViewerForPdf(NativePath(path));
  OpenInPdfViewer(path, this, [this, answered, failure, message] {
    if (!*answered) *failure = message;
    else if (tell) tell(message);
  });
  *answered = true;
  return *failure;
}

QString DrawnPreviewWindow::ShowDrawing(const QString& path, const TypesetDocument& drawing) {
  if (!QFileInfo(path).isFile()) return messages::PdfCannotBeShown(NativePath(path), messages::PdfFileNotFound());
  document = drawing;
  pdfPath = QFileInfo(path).absoluteFilePath();
  setWindowTitle(Text(u8"%1 - PDF プレビュー").arg(QFileInfo(path).fileName()));
  pageView->updatePreview();
  pageView->setCurrentPage(1);
  ShowPageNumber();
  show();
  raise();
  activateWindow();
  return QString();
}

int DrawnPreviewWindow::PageCount() const { return document ? pageView->pageCount() : 0; }

void DrawnPreviewWindow::PaintPages(QPrinter* printer) {
  if (!document) return;
  printer->setFullPage(true);
  // The pages are shown scaled to the window: no rule may vanish.
  DrawnPdfMaker::Paint(*document, *printer, DrawnPdfMaker::Rules::ShownOnScreen);
}

void DrawnPreviewWindow::ShowPageNumber() {
  const int count = PageCount();
  const int page = std::clamp(pageView->currentPage(), 1, std::max(count, 1));
  buttons.pageNumber->setText(count > 0 ? Text(u8"%1 / %2 ページ").arg(page).arg(count) : QString());
  buttons.previousPage->setEnabled(count > 0 && page > 1);
  buttons.nextPage->setEnabled(count > 0 && page < count);
  buttons.print->setEnabled(count > 0);
  buttons.openInViewer->setEnabled(count > 0);
}

void DrawnPreviewWindow::ShowActualSize() {
  pageView->setZoomMode(QPrintPreviewWidget::CustomZoom);
  // The preview draws a page at the screen's resolution times its zoom
  // factor relative to the printer's; 1 is the paper's own size.
  pageView->setZoomFactor(1.0);
  buttons.actualSize->setChecked(true);
}

bool DrawnPreviewWindow::Print(QPrinter& printer) {
  if (!document) return false;
  printer.setDocName(QFileInfo(pdfPath).fileName());
  printer.setFullPage(true);
  return DrawnPdfMaker::Paint(*document, printer);
}

void DrawnPreviewWindow::PrintOnChosenPrinter() {
  if (!document) return;
#ifdef Q_OS_WIN
  // Windows' print dialog opens on no printer at all: nothing would happen.
  if (!PrinterSetUp()) {
    if (tell) tell(messages::NoPrinterSetUp());
    return;
  }
#endif
  QPrinter printer(QPrinter::HighResolution);
  // Elsewhere the dialog still offers a PDF file to print into; a teacher
  // who leaves it is told why no printer was there to choose.
  if (!PrintThroughDialog(printer) && !PrinterSetUp() && tell) tell(messages::NoPrinterSetUp());
}

bool DrawnPreviewWindow::PrintThroughDialog(QPrinter& printer) {
  if (!document) return false;
  printer.setDocName(QFileInfo(pdfPath).fileName());
  printer.setFullPage(true);
  printer.setPageLayout(DrawnPdfMaker::PaperOf(document->kind));
  QPrintDialog dialog(&printer, this);
  // Every page is printed: the pages are drawn whole, in one go.
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  if (dialog.exec() != QDialog::Accepted) return false;
  if (!Print(printer) && tell) tell(messages::PrintingFailed());
  return true;
}

void DrawnPreviewWindow::OpenInSystemViewer() {
  if (pdfPath.isEmpty()) return;
  const QString shown = NativePath(pdfPath);
  OpenInPdfViewer(pdfPath, this, [this, shown] {
    if (tell) tell(messages::NoPdfViewer(shown));
  });
}

}  // namespace kumoza
