#include "ui/window/EnterKeyFilter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kumoza {

EnterKeyFilter::EnterKeyFilter(QWidget* window, std::function<void()> pressed)
    : QObject(window), window(window), pressed(std::move(pressed)) {
  qApp->installEventFilter(this);
}

EnterKeyFilter::~EnterKeyFilter() { qApp->removeEventFilter(this); }

bool EnterKeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key press the focused control leaves alone travels on to its parents;
    // the filter looks at it once, on its way to the first of them.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool seen = event == keyPressSeen && key->timestamp() == keyPressSeenAt;
    if (widget && widget->window() == window && !seen) {
      keyPressSeen = event;
      keyPressSeenAt = key->timestamp();
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) pressed();
    }
    return false;  // the key goes on to the control as usual
  }
  if (event->type() == QEvent::KeyRelease) keyPressSeen = nullptr;
  return QObject::eventFilter(watched, event);
}

}  // namespace kumoza
