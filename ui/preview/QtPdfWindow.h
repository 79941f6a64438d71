#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QSizeF>
#include <functional>

#include "ui/preview/PdfWindow.h"
#include "ui/preview/PreviewButtons.h"

class QPdfDocument;
class QPdfView;
class QPrinter;
class QProgressDialog;

namespace kumoza {

// The paper of a PDF page whose size is given in points: the standard size
// it matches (JIS B5, A4, …) in its orientation, without margins.
QPageLayout PaperOfPage(const QSizeF& pointSize);

// Prints the pages of `document` the printer asks for (all, or its page
// range) at 100 %: each on its own paper size and orientation, drawn from the
// paper's corner with no fitting, so slips and tables keep their size. Each
// page is rendered at the printer's resolution (at most 600 dots per inch;
// above that the 600-dot picture covers the same paper) and painted as it is.
// `progress`, when given, is told after each band how many of all the bands
// are done; when it returns false, printing stops and nothing is printed.
// Returns the Japanese message of a failure or of the stop, empty on success.
using PrintProgress = std::function<bool(int done, int total)>;
QString PrintPdf(QPdfDocument& document, QPrinter& printer, const PrintProgress& progress = {});

// The preview window: every page of one PDF under a row of buttons, the page
// number of the page count, zoom to fit the window or to 100 %, and the
// buttons "印刷", "PDF を開く" and "閉じる".
class QtPdfWindow : public QDialog, public PdfWindow {
  Q_OBJECT

 public:
  explicit QtPdfWindow(QWidget* parent = nullptr, std::function<void(const QString&)> tell = {});
  ~QtPdfWindow() override;

  QWidget* Window() override { return this; }
  QString ShowPdf(const QString& path) override;

  // The PDF shown, empty before the first.
  QString PdfPath() const { return pdfPath; }
  // Asks for a printer through the desktop's print dialog, set up for this
  // PDF's paper, and prints on it. The button passes a fresh printer; a test
  // passes one that writes a PDF file.
  // Returns whether the dialog was confirmed.
  bool PrintThroughDialog(QPrinter& printer);

  PreviewButtons buttons{};  // the row above the pages
  QPdfView* pageView = nullptr;
  QPdfDocument* document = nullptr;
  QProgressDialog* printingProgress = nullptr;  // while printing: how far, and "中止"

 private:
  void ShowPageNumber();
  int CurrentPage() const;
  void GoToPage(int page);

  void ShowPreviousPage();
  void ShowNextPage();
  void FitPageToWindow();
  void ShowActualSize();
  // "印刷": the print dialog on a fresh printer; told how to set a printer
  // up when the dialog was left while the system knows none.
  void PrintOnChosenPrinter();
  void OpenInDesktopViewer();

  QString pdfPath;
  std::function<void(const QString&)> tell;
};

}  // namespace kumoza
