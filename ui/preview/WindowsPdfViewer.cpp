// The Windows build's PDF preview: Qt's PDF module is not built for Windows,
// so a PDF is handed to the system's PDF viewer (the one Windows opens .pdf
// files with), which shows and prints it. It is built into the program: there
// is no module to load (ui/preview/PdfWindow.cpp is the other systems').

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "ui/Messages.h"
#include "ui/preview/PdfWindow.h"

namespace kumoza {
namespace {

class SystemViewerWindow : public PdfWindow {
 public:
  explicit SystemViewerWindow(QWidget* parent) : placeholder(new QWidget(parent, Qt::Window)) {}

  // Never shown: the system's viewer is the window.
  QWidget* Window() override { return placeholder; }

  QString ShowPdf(const QString& path) override {
    if (!QFileInfo(path).isFile()) {
      return messages::PdfCannotBeShown(QDir::toNativeSeparators(path), messages::PdfFileUnreadable());
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
      return messages::NoPdfViewerForPdf(QDir::toNativeSeparators(path));
    }
    return QString();
  }

 private:
  QWidget* placeholder;
};

class SystemViewerModule : public PdfWindowModule {
 public:
  PdfWindow* CreatePreview(QWidget* parent, std::function<void(const QString&)>) override {
    return new SystemViewerWindow(parent);
  }
};

}  // namespace

PdfWindowModule* LoadPdfWindowModule(QString&) {
  static SystemViewerModule module;
  return &module;
}

}  // namespace kumoza
