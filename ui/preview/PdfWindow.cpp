#include "ui/preview/PdfWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QPluginLoader>

#include "ui/Messages.h"
#include "ui/Text.h"

namespace kumoza {

namespace {

// The module's name without the system's prefix and suffix: Qt adds them
// (libkumoza_pdfpreview.so on Linux, kumoza_pdfpreview.dll on Windows).
constexpr char ModuleName[] = "kumoza_pdfpreview";

// Where the module is looked for: beside the program (the build folder), in
// the program's own library folder of an installation, then in Qt's library
// paths (QT_PLUGIN_PATH, which the tests use).
QStringList ModuleFolders() {
  const QString programFolder = QCoreApplication::applicationDirPath();
  QStringList folders{programFolder, QDir::cleanPath(programFolder + QStringLiteral("/../lib/kumoza"))};
  for (const QString& folder : QCoreApplication::libraryPaths()) {
    if (!folders.contains(folder)) folders << folder;
  }
  return folders;
}

}  // namespace

PdfWindowModule* LoadPdfWindowModule(QString& error) {
  static PdfWindowModule* loaded = nullptr;
  if (loaded) return loaded;
  QString reason;
  for (const QString& folder : ModuleFolders()) {
    // Kept for the rest of the run: the windows it made live on.
    auto* loader = new QPluginLoader(QDir(folder).filePath(QLatin1String(ModuleName)), QCoreApplication::instance());
    if (loader->fileName().isEmpty()) {  // not in this folder
      delete loader;
      continue;
    }
    loaded = qobject_cast<PdfWindowModule*>(loader->instance());
    if (loaded) return loaded;
    reason = loader->errorString();
    delete loader;
  }
  error = messages::PreviewModuleNotLoaded(reason);
  return nullptr;
}

}  // namespace kumoza
