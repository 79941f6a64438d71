// The Windows build's PDF preview: Qt's PDF module is not built for Windows.
// A PDF the program drew is previewed as its pages drawn anew; one pLaTeX
// set is handed to the system's PDF viewer (the one Windows opens .pdf files
// with), which shows and prints it. It is built into the program: there is
// no module to load (ui/preview/PdfWindow.cpp is the other systems').

#include "ui/preview/DrawnPreviewWindow.h"
#include "ui/preview/PdfWindow.h"

namespace kumoza {
namespace {

class DrawnPreviewModule : public PdfWindowModule {
 public:
  PdfWindow* CreatePreview(QWidget* parent, std::function<void(const QString&)> tell) override {
    return new DrawnPreviewWindow(parent, std::move(tell));
  }
};

}  // namespace

PdfWindowModule* LoadPdfWindowModule(QString&) {
  static DrawnPreviewModule module;
  return &module;
}

}  // namespace kumoza
