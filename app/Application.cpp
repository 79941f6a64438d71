#include "app/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "ui/looks/ApplicationStyle.h"
#include "ui/looks/Assets.h"
#include "ui/looks/Faces.h"
#include "ui/qt/ScreenFit.h"
#include "core/Version.h"

namespace kumoza {

void PrepareApplication(QApplication& application) {
  // The desktop entry's name: the desktop shows the window under its icon.
  QGuiApplication::setDesktopFileName(QLatin1String(ApplicationId));
  // Where QSettings keeps what the program remembers between runs.
  QCoreApplication::setOrganizationName(QStringLiteral("kumoza"));
  QCoreApplication::setApplicationName(QStringLiteral("kumoza"));
  QApplication::setStyle(MakeApplicationStyle());
  QApplication::setFont(Gothic(12));
  QApplication::setWindowIcon(ProgramIcon());  // the 32 × 32 icon of every window
  KeepWindowsOnScreen(application);
  QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
  auto* translator = new QTranslator(&application);
  if (LoadQtTranslation(*translator)) QApplication::installTranslator(translator);
}

bool LoadQtTranslation(QTranslator& translator) {
  const QLocale japanese(QLocale::Japanese, QLocale::Japan);
  const QString name = QStringLiteral("qtbase");
  const QString separator = QStringLiteral("_");
  return translator.load(japanese, name, separator, QStringLiteral(":/translations")) ||
         translator.load(japanese, name, separator, QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

}  // namespace kumoza
