#include "ui/looks/Assets.h"

#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QPalette>
#include <QPainter>
#include <QString>
#include <cstdint>
#include <iterator>

#include "ui/looks/KeptPictureNames.h"

// The pictures live in the kumoza_ui library; naming its resources here keeps
// the linker from dropping them.
static void LoadAssetResources() { Q_INIT_RESOURCE(Assets); }

namespace kumoza {

namespace {

// A picture whose pixels are compiled in: 0xAARRGGBB words, line by line.
struct KeptPicture {
  const char* name;
  int width;
  int height;
  bool alpha;  // else every pixel is opaque
  const char* at;  // the picture's "at" text, if any
  const std::uint32_t* pixels;
};

#include "ui/looks/assets/KeptPictures.inc"

static_assert(std::size(KeptPictures) == KeptPictureNames.size());

// The compiled-in picture of that name, over its pixels (no copy); null when
// it has none.
QImage KeptImage(const QString& name) {
  for (const KeptPicture& kept : KeptPictures) {
    if (name == QLatin1String(kept.name)) {
      QImage image(reinterpret_cast<const uchar*>(kept.pixels), kept.width, kept.height, kept.width * 4,
                   kept.alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
      if (*kept.at) image.setText(QStringLiteral("at"), QLatin1String(kept.at));
      return image;
    }
  }
  return QImage();
}

// The colour of a cleared about picture: the window face it sits on.
QColor ClearedColour() { return QGuiApplication::palette().color(QPalette::Window); }

void EnsureResources() {
  static const bool loaded = (LoadAssetResources(), true);
  (void)loaded;
}

QPixmap Picture(int width, int height, const QString& frameName, const QColor& cleared) {
  QPixmap picture(width, height);
  picture.fill(cleared);
  if (!frameName.isEmpty()) {
    QPainter painter(&picture);
    painter.drawPixmap(0, 0, QPixmap::fromImage(AssetImage(frameName)));
  }
  return picture;
}

}  // namespace

QPixmap MascotPicture(int frame) {
  const bool known = frame >= 0 && frame < 5;
  // The mascot wanders over both pages and every colour on them: its cleared
  // picture lets through whatever it stands on.
  return Picture(MascotPictureSize, MascotPictureSize,
                 known ? QStringLiteral("mascot%1.png").arg(frame) : QString(), Qt::transparent);
}

QPixmap AboutPicture(int frame) {
  const bool known = frame >= 0 && frame <= 16;
  return Picture(AboutPictureWidth, AboutPictureHeight,
                 known ? QStringLiteral("about%1.png").arg(frame, 2, 10, QLatin1Char('0')) : QString(),
                 ClearedColour());
}

QIcon ProgramIcon() { return QIcon(QPixmap::fromImage(AssetImage(QStringLiteral("icon.png")))); }

QImage AssetImage(const QString& name) {
  QImage kept = KeptImage(name);
  if (!kept.isNull()) return kept;
  if (name.startsWith(QLatin1Char(':'))) return QImage(name);  // one of Qt's own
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
