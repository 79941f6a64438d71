// The preview module's entry point: the program loads this library the first
// time a preview opens (see ui/preview/PdfWindow.h).

#include <QObject>

#include "ui/preview/PdfWindow.h"
#include "ui/preview/QtPdfWindow.h"

namespace kumoza {

class QtPdfWindowModule : public QObject, public PdfWindowModule {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID KUMOZA_PDF_PREVIEW_PLUGIN_IID)
  Q_INTERFACES(kumoza::PdfWindowModule)

 public:
  PdfWindow* CreatePreview(QWidget* parent, std::function<void(const QString&)> tell) override {
    return new QtPdfWindow(parent, std::move(tell));
  }
};

}  // namespace kumoza

#include "QtPdfWindowModule.moc"
