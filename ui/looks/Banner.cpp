#include "ui/looks/Banner.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QStringList>

#include "ui/Text.h"
#include "ui/looks/Assets.h"
#include "ui/looks/Looks.h"

namespace kumoza {

namespace {

struct LineLooks {
  std::u8string_view text;
  int pixelSize;
  QPoint at;
  QColor colour;
  const char* objectName;
  const char* picture;
};

LineLooks Looks(BannerLine line) {
  if (line == BannerLine::Author) {
    return {u8"ミズハネ", 37, {12, 48}, colour::White, "bannerAuthorLabel", "banner-author.png"};
  }
  return {u8"クモザ　", 64, {353, 29}, colour::Yellow, "bannerNameLabel", "banner-name.png"};
}

QPoint ParsePoint(const QString& text, bool* ok) {
  const QStringList parts = text.split(QLatin1Char(','));
  bool xOk = false, yOk = false;
  const QPoint point(parts.value(0).toInt(&xOk), parts.value(1).toInt(&yOk));
  *ok = parts.size() == 2 && xOk && yOk;
  return point;
}

}  // namespace

const char* BannerPictureName(BannerLine line) { return Looks(line).picture; }

QFrame* MakeBannerPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(QStringLiteral("bannerPanel"));
  panel->setGeometry(4, 297, 587, 103);
  panel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  panel->setLineWidth(2);
  FillBackground(panel, colour::Blue);
  return panel;
}

QLabel* MakeBannerLineDrawn(QWidget* panel, BannerLine line) {
  const LineLooks looks = Looks(line);
  QLabel* label = MakeLabel(panel, looks.at, Text(looks.text), Mincho(looks.pixelSize, true, true), looks.colour);
  // The large letters stand 0.86 of their size below the label's top, as
  // drawn in a Mincho face; a face with a taller ascent would push them onto
  // the banner's lower edge, so the label moves up by the excess.
  const int shift = label->fontMetrics().ascent() - static_cast<int>(looks.pixelSize * 0.86);
  if (shift > 0) label->move(label->x(), label->y() - shift);
  label->setObjectName(QString::fromLatin1(looks.objectName));
  return label;
}

QImage DrawBannerLine(BannerLine line) {
  QFrame* panel = MakeBannerPanel(nullptr);
  QLabel* label = MakeBannerLineDrawn(panel, line);
  // Inside the panel's bevel only: the panel draws its bevel itself, also
  // where the line's label reaches over it.
  const QRect area = label->geometry().intersected(panel->contentsRect());
  QImage picture = panel->grab(area).toImage();
  picture.setText(QStringLiteral("at"), QStringLiteral("%1,%2").arg(area.x()).arg(area.y()));
  delete panel;
  return picture;
}

QImage KeptBannerLine(BannerLine line) { return AssetImage(QString::fromLatin1(Looks(line).picture)); }

QLabel* MakeBannerLine(QWidget* panel, BannerLine line) {
  const QImage picture = panel->devicePixelRatioF() == 1.0 ? KeptBannerLine(line) : QImage();
  bool placed = false;
  const QPoint at = picture.isNull() ? QPoint() : ParsePoint(picture.text(QStringLiteral("at")), &placed);
  if (!placed) return MakeBannerLineDrawn(panel, line);
  const LineLooks looks = Looks(line);
  auto* label = new QLabel(panel);
  label->setPixmap(QPixmap::fromImage(picture));
  label->setGeometry(QRect(at, picture.size()));
  label->setAccessibleName(Text(looks.text));
  label->setObjectName(QString::fromLatin1(looks.objectName));
  return label;
}

}  // namespace kumoza
