// The preview module's entry point: the program loads this library the first
// time a preview opens (see ui/preview/PdfPreview.h).

#include <QObject>

#include "ui/preview/PdfPreview.h"
#include "ui/preview/PdfPreviewWindow.h"

namespace kumoza {

class PdfPreviewModule : public QObject, public PdfPreviewPlugin {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID KUMOZA_PDF_PREVIEW_PLUGIN_IID)
  Q_INTERFACES(kumoza::PdfPreviewPlugin)

 public:
  PdfPreview* CreatePreview(QWidget* parent, std::function<void(const QString&)> tell) override {
    return new PdfPreviewWindow(parent, std::move(tell));
  }
};

}  // namespace kumoza

#include "PdfPreviewModule.moc"
