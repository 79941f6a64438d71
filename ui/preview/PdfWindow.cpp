#include "ui/preview/PdfWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace kumoza {

namespace {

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
    const QString path = folder + QStringLiteral("/libkumoza_pdfpreview.so");
    if (!QFileInfo::exists(path)) continue;
    // Kept for the rest of the run: the windows it made live on.
    auto* loader = new QPluginLoader(path, qApp);
    loaded = qobject_cast<PdfWindowModule*>(loader->instance());
    if (loaded) return loaded;
    reason = loader->errorString();
    delete loader;
  }
  error = QStringLiteral("PDF のプレビューの部品（libkumoza_pdfpreview.so）を読み込めないので、プレビューを表示できません。");
  if (!reason.isEmpty()) error += QStringLiteral("\n") + reason;
  return nullptr;
}

}  // namespace kumoza
