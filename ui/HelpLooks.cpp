#include "ui/HelpLooks.h"

#include <QAbstractButton>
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

}  // namespace

QFont GothicFont(int pixelSize, bool bold) {
  return FontOf({QStringLiteral("MS PGothic"), QStringLiteral("Noto Sans CJK JP")}, pixelSize, bold);
}

QFont MinchoFont(int pixelSize, bool bold) {
  return FontOf({QStringLiteral("MS Mincho"), QStringLiteral("Noto Serif CJK JP")}, pixelSize, bold);
}

void StyleBoldBlueButton(QAbstractButton* button, int pixelSize) {
  button->setFont(GothicFont(pixelSize, true));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, Qt::blue);
  button->setPalette(palette);
}

}  // namespace kumoza
