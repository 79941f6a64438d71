/*
 * Makes the fonts and palette changes for small windows, listing a Windows face first and a Noto
 * face as its substitute.
 */
#include "ui/HelpLooks.h"

#include <QAbstractButton>
#include <QColor>
#include <QWidget>
#include <QPalette>
#include <QStringList>

namespace kumoza {

namespace {

QFont FontOf(const QStringList& families, int pixelSize, bool bold) {
  QFont font;
  font.setFamilies(families);
  // Pixels, not points, so text keeps its size against layouts given in pixels; Qt rejects a size
  // of zero or less.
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

QFont FixedPitchFont(int pixelSize) {
  QFont font = FontOf({QStringLiteral("MS Mincho"), QStringLiteral("Noto Sans Mono CJK JP")}, pixelSize, false);
  // The hint and the pitch flag steer Qt's choice when neither family is installed.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

void SetBoxColours(QWidget* box, const QColor& background, const QColor& text) {
  // Starts from the box's own palette, so roles other than Base and Text stay as they were.
  QPalette palette = box->palette();
  palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::Text, text);
  box->setPalette(palette);
}

void StyleBoldBlueButton(QAbstractButton* button, int pixelSize) {
  button->setFont(GothicFont(pixelSize, true));
  QPalette palette = button->palette();
  palette.setColor(QPalette::ButtonText, Qt::blue);
  button->setPalette(palette);
}

}  // namespace kumoza
