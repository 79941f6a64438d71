#include "ui/qt/ScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace kumoza {

namespace {

// Fits each window the program opens, as it opens; windows the desktop
// shows again after minimising keep what the teacher made of them.
class ScreenFitter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && !event->spontaneous() && watched->isWidgetType()) {
      auto* widget = static_cast<QWidget*>(watched);
      const Qt::WindowType type = widget->windowType();
      if (widget->isWindow() && (type == Qt::Window || type == Qt::Dialog)) FitOnScreen(widget);
    }
    return QObject::eventFilter(watched, event);
  }
};

// One side of a window: its start and length along `area`'s side.
void FitSide(int areaStart, int areaLength, int& start, int length) {
  if (start + length > areaStart + areaLength) start = areaStart + areaLength - length;
  if (start < areaStart) start = areaStart;
}

}  // namespace

QMargins WindowFrame(const QWidget* window) {
  if (window->windowFlags() & Qt::FramelessWindowHint) return {};
  if (const QWindow* handle = window->windowHandle()) {
    const QMargins known = handle->frameMargins();
    if (!known.isNull()) return known;
  }
  const int edge = 4;
  return QMargins(edge, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight) + edge, edge, edge);
}

QRect FittedFrame(const QRect& available, const QRect& window, const QMargins& frame, const QSize& minimum) {
  const QSize size = window.size().boundedTo(available.size()).expandedTo(minimum.grownBy(frame));
  int left = window.left(), top = window.top();
  FitSide(available.left(), available.width(), left, size.width());
  FitSide(available.top(), available.height(), top, size.height());
  return QRect(QPoint(left, top), size);
}

void FitOnScreen(QWidget* window) {
  if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) return;
  const QScreen* screen = window->screen();
  if (!screen) return;
  const QMargins frame = WindowFrame(window);
  // A window's position is that of its frame, whether or not the system
  // has told the frame yet.
  const QRect whole(window->pos(), window->size().grownBy(frame));
  const QRect fitted = FittedFrame(screen->availableGeometry(), whole, frame, window->minimumSize());
  if (fitted == whole) return;
  if (fitted.size() != whole.size()) window->resize(fitted.size().shrunkBy(frame));
  window->move(fitted.topLeft());
}

void KeepWindowsOnScreen(QApplication& application) {
  const QString name = QStringLiteral("screenFitter");
  if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly)) return;  // fitting already
  auto* fitter = new ScreenFitter(&application);
  fitter->setObjectName(name);
  application.installEventFilter(fitter);
}

}  // namespace kumoza
