// Draws the banner lines of the settings page in their Mincho face and writes
// their pictures, which the program shows in their place:
//   QT_QPA_PLATFORM=offscreen kumoza_banner_art ui/looks/assets
// Run it again when the face or a banner line changes; the window tests say
// when the kept pictures no longer match the face.

#include <QApplication>
#include <QDir>
#include <cstdio>

#include "app/Application.h"
#include "ui/looks/Banner.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  kumoza::PrepareApplication(application);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kumoza_banner_art FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  for (kumoza::BannerLine line : kumoza::BannerLines) {
    const QString path = folder.filePath(QString::fromLatin1(kumoza::BannerPictureName(line)));
    if (!kumoza::DrawBannerLine(line).save(path, "PNG")) {
      std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
      return 1;
    }
  }
  return 0;
}
