#include "ui/looks/Faces.h"

#include <QFontDatabase>
#include <QStringList>
#include <cmath>

namespace kumoza {

namespace {

// A face's families from the first one the machine has. Asked for a family
// it lacks, the font database searches fontconfig's whole substitution list
// for every size, weight, slant and script before it tries the next family,
// and ends on that next family all the same.
class Face {
 public:
  Face(std::initializer_list<QString> families, bool fixedPitch = false)
      : families(families), fixedPitch(fixedPitch) {}

  QFont Font(int pixelSize, bool bold) {
    if (!settled) {
      Settle();
      settled = true;
    }
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    if (fixedPitch) {
      font.setStyleHint(QFont::TypeWriter);
      font.setFixedPitch(true);
    }
    return font;
  }

 private:
  void Settle() {
    const QStringList installed = QFontDatabase::families();
    for (qsizetype i = 0; i < families.size(); ++i) {
      if (installed.contains(families[i], Qt::CaseInsensitive)) {
        families = families.mid(i);
        return;
      }
    }
  }

  QStringList families;
  bool fixedPitch;
  bool settled = false;
};

}  // namespace

QFont Gothic(int pixelSize, bool bold, bool italic) {
#ifdef Q_OS_WIN
  static Face gothic{QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo"), QStringLiteral("MS Gothic"),
                     QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")};
#else
  static Face gothic{QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")};
#endif
  QFont font = gothic.Font(pixelSize < 1 ? 1 : pixelSize, bold);
  font.setItalic(italic);
  return font;
}

QFont Mincho(int pixelSize, bool bold, bool italic) {
#ifdef Q_OS_WIN
  static Face mincho{QStringLiteral("Yu Mincho"), QStringLiteral("MS Mincho"), QStringLiteral("Noto Serif CJK JP")};
#else
  static Face mincho{QStringLiteral("MS Mincho"), QStringLiteral("Noto Serif CJK JP")};
#endif
  QFont font = mincho.Font(pixelSize < 1 ? 1 : pixelSize, bold);
  font.setItalic(italic);
  return font;
}

QFont FixedPitchFont(int pixelSize) {
  static Face fixed{{QStringLiteral("MS Mincho"), QStringLiteral("Noto Sans Mono CJK JP")}, true};
  return fixed.Font(pixelSize, false);
}

int PointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

}  // namespace kumoza
