#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "pdf/PdfMaker.h"
#include "ui/preview/PdfWindow.h"
#include "ui/preview/PreviewButtons.h"

class QPrinter;
class QPrintPreviewWidget;

namespace kumoza {

// The preview where no PDF library is built in (Windows): a PDF the program
// drew is shown as its pages drawn anew from the same document, with the
// same buttons as the other systems' preview; "印刷" prints those pages at
// 100 % on the document's paper, and "PDF を開く" hands the file to the
// system's viewer. A PDF pLaTeX set goes to the system's viewer at once.
class DrawnPreviewWindow : public QDialog, public PdfWindow {
  Q_OBJECT

 public:
  explicit DrawnPreviewWindow(QWidget* parent = nullptr, std::function<void(const QString&)> tell = {});

  QWidget* Window() override { return this; }
  // Hands the PDF to the system's viewer; this window stays as it was.
  QString ShowPdf(const QString& path) override;
  QString ShowDrawing(const QString& path, const TypesetDocument& document) override;

  // The PDF shown, empty before the first.
  QString PdfPath() const { return pdfPath; }
  int PageCount() const;
  // Asks for a printer through the system's print dialog, set up for the
  // document's paper, and prints on it; false when the dialog was left.
  // The button passes a fresh printer.
  bool PrintThroughDialog(QPrinter& printer);
  // "印刷": the print dialog on a fresh printer, or where the system knows
  // no printer, how to set one up.
  void PrintOnChosenPrinter();
  // Prints the document's pages on `printer` as it is set; false when no
  // page could be drawn.
  bool Print(QPrinter& printer);

  PreviewButtons buttons{};  // the row above the pages
  QPrintPreviewWidget* pageView = nullptr;

 private:
  void ShowPageNumber();
  void PaintPages(QPrinter* printer);
  void ShowActualSize();
  void OpenInSystemViewer();

  QString pdfPath;
  std::optional<TypesetDocument> document;
  std::function<void(const QString&)> tell;
};

}  // namespace kumoza
