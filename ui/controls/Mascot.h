#pragma once

#include <QFrame>

#include "core/state/Random.h"

class QLabel;
class QTimer;

namespace kumoza {

struct AppState;

// The mascot in the corner of the main window: a 36 × 36 panel with a 33 × 33
// picture that changes once a second and jumps away when the pointer moves
// over it. Its parent is the main window's panel of 613 × 442 pixels.
class MascotPanel : public QFrame {
  Q_OBJECT

 public:
  // The clock seeds the draw of the rare frames; none means the system clock.
  MascotPanel(AppState& state, QWidget* parent, Clock* clock = nullptr);

  QLabel* picture = nullptr;  // the picture
  QTimer* frameTimer = nullptr;  // 1000 ms, from start-up to shut-down

  // One tick of the timer, callable by tests.
  void ShowNextFrame();
  // The pointer touched the picture: jump to a random place in the parent.
  void JumpAway();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  AppState& state;
  SystemClock systemClock;
  Clock& clock;
};

}  // namespace kumoza
