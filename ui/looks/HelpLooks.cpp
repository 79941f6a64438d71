#include "ui/looks/HelpLooks.h"

#include "ui/looks/Looks.h"

#include <QAbstractButton>
#include <QColor>
#include <QFontDatabase>
#include <QWidget>
#include <QPalette>
#include <QStringList>

namespace kumoza {

namespace {

QFont FontOf(const QStringList& families, int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(families);
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  return font;
}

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
    QFont font = FontOf(families, pixelSize, bold);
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

QFont GothicFont(int pixelSize, bool bold) {
  static Face gothic{QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")};
  return gothic.Font(pixelSize, bold);
}

QFont MinchoFont(int pixelSize, bool bold) {
  static Face mincho{QStringLiteral("MS Mincho"), QStringLiteral("Noto Serif CJK JP")};
  return mincho.Font(pixelSize, bold);
}

QFont FixedPitchFont(int pixelSize) {
  static Face fixed{{QStringLiteral("MS Mincho"), QStringLiteral("Noto Sans Mono CJK JP")}, true};
  return fixed.Font(pixelSize, false);
}

void SetBoxColours(QWidget* box, const QColor& background, const QColor& text) {
  SetColour(box, QPalette::Base, background);
  SetColour(box, QPalette::Text, text);
}

void StyleBoldBlueButton(QAbstractButton* button, int pixelSize) {
  button->setFont(GothicFont(pixelSize, true));
  SetColour(button, QPalette::ButtonText, Qt::blue);
}

}  // namespace kumoza
