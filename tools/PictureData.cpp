// Writes the pixels of the pictures the main window shows at start (the
// program icon, the banner lines, the mascot's frames) as data the program
// compiles in, so that showing the window decodes no PNG:
//   QT_QPA_PLATFORM=offscreen kumoza_picture_data ui/looks/assets
// writes ui/looks/assets/KeptPictures.inc from the PNG files beside it and
// the group box frame of Qt's Fusion style. Run it again when one of those
// pictures changes; a test compares.

#include <QDir>
#include <QFile>
#include <QApplication>
#include <QImage>
#include <QTextStream>
#include <cstdio>

#include "ui/looks/KeptPictureNames.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  if (argc != 2) {
    std::fprintf(stderr, "usage: kumoza_picture_data FOLDER\n");
    return 2;
  }
  const QDir folder(QString::fromLocal8Bit(argv[1]));
  QString text;
  QTextStream out(&text);
  out << "// The pixels of " << kumoza::KeptPictureNames.size()
      << " pictures of ui/looks/assets, written by kumoza_picture_data: do not edit.\n";
  QStringList entries;
  int index = 0;
  for (const char* name : kumoza::KeptPictureNames) {
    // Qt's own pictures by their resource path, the program's in the folder.
    const QString path = name[0] == ':' ? QString::fromLatin1(name) : folder.filePath(QString::fromLatin1(name));
    QImage image(path);
    if (image.isNull()) {
      std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
      return 1;
    }
    const bool alpha = image.hasAlphaChannel();
    image = image.convertToFormat(alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    out << "static const std::uint32_t KeptPixels" << index << "[] = {";
    for (int y = 0; y < image.height(); ++y) {
      const auto* line = reinterpret_cast<const quint32*>(image.constScanLine(y));
      for (int x = 0; x < image.width(); ++x) {
        if ((y * image.width() + x) % 8 == 0) out << "\n   ";
        out << " 0x" << QString::number(line[x], 16).rightJustified(8, QLatin1Char('0')) << ",";
      }
    }
    out << "\n};\n";
    entries << QStringLiteral("    {\"%1\", %2, %3, %4, \"%5\", KeptPixels%6},\n")
                   .arg(QString::fromLatin1(name))
                   .arg(image.width())
                   .arg(image.height())
                   .arg(alpha ? QStringLiteral("true") : QStringLiteral("false"))
                   .arg(image.text(QStringLiteral("at")))
                   .arg(index);
    ++index;
  }
  out << "static const KeptPicture KeptPictures[] = {\n" << entries.join(QString()) << "};\n";
  out.flush();
  const QString target = folder.filePath(QStringLiteral("KeptPictures.inc"));
  QFile file(target);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) != text.toUtf8().size()) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(target));
    return 1;
  }
  return 0;
}
