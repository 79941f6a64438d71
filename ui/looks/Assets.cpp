#include "ui/looks/Assets.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QPainter>
#include <QString>

// The pictures live in the kumoza_ui library; naming its resources here keeps
// the linker from dropping them.
static void LoadAssetResources() { Q_INIT_RESOURCE(Assets); }

namespace kumoza {

namespace {

// The colour of a cleared about picture: the window face it sits on.
QColor ClearedColour() { return QGuiApplication::palette().color(QPalette::Window); }

void EnsureResources() {
  static const bool loaded = (LoadAssetResources(), true);
  (void)loaded;
}

QPixmap Picture(int width, int height, const QString& frameResource, const QColor& cleared) {
  EnsureResources();
  QPixmap picture(width, height);
  picture.fill(cleared);
  if (!frameResource.isEmpty()) {
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, QPixmap(frameResource));
  }
  return picture;
}

}  // namespace

QPixmap MascotPicture(int frame) {
  const bool known = frame >= 0 && frame < 5;
  // The mascot wanders over both pages and every colour on them: its cleared
  // picture lets through whatever it stands on.
  return Picture(MascotPictureSize, MascotPictureSize,
                 known ? QStringLiteral(":/kumoza/mascot%1.png").arg(frame) : QString(), Qt::transparent);
}

QPixmap AboutPicture(int frame) {
  const bool known = frame >= 0 && frame <= 16;
  return Picture(AboutPictureWidth, AboutPictureHeight,
                 known ? QStringLiteral(":/kumoza/about%1.png").arg(frame, 2, 10, QLatin1Char('0')) : QString(),
                 ClearedColour());
}

QIcon ProgramIcon() {
  EnsureResources();
  return QIcon(QStringLiteral(":/kumoza/icon.png"));
}

QImage AssetImage(const QString& name) {
  EnsureResources();
  return QImage(QStringLiteral(":/kumoza/") + name);
}

QString ManualText() {
  EnsureResources();
  QFile file(QStringLiteral(":/kumoza/manual.txt"));
  if (!file.open(QIODevice::ReadOnly)) return QString();
  QString text = QString::fromUtf8(file.readAll());
  if (text.endsWith(QLatin1Char('\n'))) text.chop(1);  // the file's last line end opens no empty line
  return text;
}

}  // namespace kumoza
