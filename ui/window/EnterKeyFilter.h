#pragma once

// Return or Enter pressed anywhere in a window, seen before the focused
// control acts on it (the control still gets the key as usual).

#include <QObject>
#include <functional>

class QWidget;

namespace kumoza {

class EnterKeyFilter : public QObject {
  Q_OBJECT

 public:
  // Watches every key of the application while it lives; `pressed` runs once per press in `window`.
  EnterKeyFilter(QWidget* window, std::function<void()> pressed);
  ~EnterKeyFilter() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* window;
  std::function<void()> pressed;
  // The key press on its way from the focused control to its parents.
  const QEvent* keyPressSeen = nullptr;
  quint64 keyPressSeenAt = 0;
};

}  // namespace kumoza
