/*
 * Shows a small picture that changes once a second and moves to a random place when the mouse
 * passes over it. The timer passes the application state and the clock to MascotTick, which gives
 * the frame to draw. Mouse moves reach the panel through an event filter on the label, and
 * MascotJump turns two random numbers into a position.
 */
#include "ui/Mascot.h"

#include <QEvent>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>

#include "core/AppState.h"
#include "core/Mascot.h"
#include "ui/Assets.h"

namespace kumoza {

MascotPanel::MascotPanel(AppState& state, QWidget* parent, Clock* clock)
    : QFrame(parent), state(state), clock(clock != nullptr ? *clock : systemClock) {
  setObjectName(QStringLiteral("Panel18"));
  setFrameStyle(QFrame::NoFrame);
  setGeometry(17, 256, MascotPanelSize, MascotPanelSize);

  Image1 = new QLabel(this);
  Image1->setGeometry(1, 1, MascotPictureSize, MascotPictureSize);
  // Without tracking, Qt sends move events just while a button is held down.
  Image1->setMouseTracking(true);
  Image1->installEventFilter(this);
  Image1->setAccessibleName(QStringLiteral("マスコット"));
  Image1->setPixmap(MascotPicture(0));

  raise();  // above the pages that share its parent

  Timer1 = new QTimer(this);
  Timer1->setInterval(1000);
  connect(Timer1, &QTimer::timeout, this, &MascotPanel::Timer1Timer);
  Timer1->start();
}

void MascotPanel::Timer1Timer() { Image1->setPixmap(MascotPicture(MascotTick(state, clock))); }

void MascotPanel::Image1MouseMove() {
  // Two non-negative 31-bit random numbers.
  const std::uint32_t r1 = QRandomGenerator::global()->generate() >> 1;
  const std::uint32_t r2 = QRandomGenerator::global()->generate() >> 1;
  const MascotPosition position = MascotJump(r1, r2);
  move(position.left, position.top);
}

bool MascotPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Image1 && event->type() == QEvent::MouseMove) Image1MouseMove();
  // The move is not consumed, so the label still receives it.
  return QFrame::eventFilter(watched, event);
}

}  // namespace kumoza
