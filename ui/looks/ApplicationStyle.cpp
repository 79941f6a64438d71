/*
 * Makes a proxy style over Fusion that steps in at two points and leaves the rest to its base. For
 * a tool bar extension icon it returns an engine that notes the style and the picture wanted, and
 * fetches the icon at the first query that needs it. On Qt 6.4 it also paints group box frames
 * itself, from a picture given by AssetImage.
 */
#include "ui/looks/ApplicationStyle.h"

#include <qdrawutil.h>
#include <QGroupBox>
#include <QIconEngine>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <optional>

#include "ui/looks/Assets.h"
#include "ui/looks/KeptPictureNames.h"

namespace kumoza {

namespace {

// A standard icon of a style, asked of the style the first time it is used.
class DeferredIconEngine : public QIconEngine {
 public:
  DeferredIconEngine(const QStyle* style, QStyle::StandardPixmap which) : style(style), which(which) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Real().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Real().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Real().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Real().availableSizes(mode, state);
  }
  bool isNull() override { return Real().isNull(); }
  QString key() const override { return QStringLiteral("kumoza.deferred"); }
  QIconEngine* clone() const override {
    auto* copy = new DeferredIconEngine(style, which);
    // An icon already fetched goes along to the copy, which then need not ask the style again.
    copy->real = real;
    return copy;
  }

 private:
  const QIcon& Real() {
    // An empty optional means the style has not been asked yet; a null icon counts as an answer
    // and is kept. If the style is deleted before the first use, the QPointer is null and the icon
    // stays empty.
    if (!real) real = style ? style->standardIcon(which) : QIcon();
    return *real;
  }

  QPointer<const QStyle> style;
  QStyle::StandardPixmap which;
  std::optional<QIcon> real;
};

class ApplicationStyle : public QProxyStyle {
 public:
  ApplicationStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

  QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
    if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton) {
      // The engine must ask the base style: asking this one would come back here and wrap another
      // deferred icon, without end.
      return QIcon(new DeferredIconEngine(baseStyle(), which));
    }
    return QProxyStyle::standardIcon(which, option, widget);
  }

  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
#if QT_VERSION >= QT_VERSION_CHECK(6, 4, 0) && QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    // Fusion's group box frame as this Qt draws it, from the same picture
    // compiled in rather than read from a PNG.
    if (element == PE_FrameGroupBox) {
      static const QPixmap picture = QPixmap::fromImage(AssetImage(QString::fromLatin1(FusionGroupBoxPicture)));
      constexpr int GroupBoxTopMargin = 3;
      int topMargin = 0;
      const auto* box = qobject_cast<const QGroupBox*>(widget);
      if (box && !box->isCheckable() && box->title().isEmpty()) {
        topMargin = GroupBoxTopMargin;
      } else {
        // Leaves room for the title line: a font 16 pixels high beside an indicator of 14 gives 16
        // + 3 = 19. A null widget, or one that is no QGroupBox, also ends up here.
        topMargin = qMax(pixelMetric(PM_ExclusiveIndicatorHeight), option->fontMetrics.height()) + GroupBoxTopMargin;
      }
      qDrawBorderPixmap(painter, option->rect.adjusted(0, topMargin, 0, 0), QMargins(6, 6, 6, 6), picture);
      return;
    }
#endif
    QProxyStyle::drawPrimitive(element, option, painter, widget);
  }
};

}  // namespace

QStyle* MakeApplicationStyle() { return new ApplicationStyle; }

}  // namespace kumoza
