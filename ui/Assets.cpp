/*
 * Builds the mascot and about-window pictures at a fixed size, painting a numbered PNG resource
 * over a plain background.
 */
#include "ui/Artwork.h"

#include <QColor>
#include <QPainter>
#include <QString>

namespace kumoza {

namespace {

// The colour of a cleared picture: the button face the pictures sit on.
const QColor ClearedColour(240, 240, 240);

QPixmap Picture(int width, int height, const QString& frameResource) {
  QPixmap picture(width, height);
  picture.fill(ClearedColour);
  if (!frameResource.isEmpty()) {
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, QPixmap(frameResource));
  }
  return picture;
}

}  // namespace

QPixmap MascotPicture(int frame) {
  // Frames 0 to 4 have a file; another number gives an empty name, and so a blank picture of the
  // same size.
  const bool known = frame >= 0 && frame < 5;
  return Picture(MascotPictureSize, MascotPictureSize,
                 known ? QStringLiteral(":/kumoza/mascot%1.png").arg(frame) : QString());
}

QPixmap AboutPicture(int frame) {
  // Numbers are padded to two digits, so frame 7 loads about07.png.
  const bool known = frame >= 0 && frame <= 16;
  return Picture(AboutPictureWidth, AboutPictureHeight,
                 known ? QStringLiteral(":/kumoza/about%1.png").arg(frame, 2, 10, QLatin1Char('0')) : QString());
}

QIcon ProgramIcon() { return QIcon(QStringLiteral(":/kumoza/icon.png")); }

}  // namespace kumoza
