#pragma once

// The PDF preview as the rest of the program sees it. The window itself lives
// in a module of its own (ui/preview/QtPdfWindow.*, built as the plugin
// kumoza_pdfpreview), loaded the first time a preview opens: the PDF and
// printing libraries then cost the program's start nothing.

#include <QString>
#include <QtPlugin>
#include <functional>

#include "pdf/PdfMaker.h"

class QWidget;

namespace kumoza {

// A window showing one PDF: its pages, printing, and the desktop's viewer.
class PdfWindow {
 public:
  virtual ~PdfWindow() = default;

  // The window itself; it belongs to the parent it was made for.
  virtual QWidget* Window() = 0;
  // Loads the PDF at `path` and shows the window at its first page. When the
  // file cannot be read the window keeps what it showed, and the result is
  // the Japanese message that says why (empty on success).
  virtual QString ShowPdf(const QString& path) = 0;
  // Shows the PDF at `path`, which the program drew from `document`. A
  // window that cannot show PDFs itself shows the pages drawn anew from the
  // document; the others show the file.
  virtual QString ShowDrawing(const QString& path, const TypesetDocument& document) {
    static_cast<void>(document);
    return ShowPdf(path);
  }
};

// What the preview module offers.
class PdfWindowModule {
 public:
  virtual ~PdfWindowModule() = default;

  // A new preview window, hidden, owned by `parent`. Messages of its own
  // (printing failed, no PDF viewer) go to `tell`.
  virtual PdfWindow* CreatePreview(QWidget* parent, std::function<void(const QString&)> tell) = 0;
};

// The preview module, loaded on the first call and kept for the rest of the
// run. Null when it cannot be loaded, with the Japanese message in `error`.
PdfWindowModule* LoadPdfWindowModule(QString& error);

}  // namespace kumoza

#define KUMOZA_PDF_PREVIEW_PLUGIN_IID "org.kumoza.PdfWindowModule/1.0"
Q_DECLARE_INTERFACE(kumoza::PdfWindowModule, KUMOZA_PDF_PREVIEW_PLUGIN_IID)
