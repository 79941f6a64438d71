/*
 * A one-second timer passes the shared AppState and the clock to MascotTick and shows the picture
 * for the number it returns. Apart from that, an event filter on the picture label turns pointer
 * moves into jumps, placed by MascotJump from two random numbers. The two paths share no data
 * beyond the label itself.
 */
#include "ui/controls/Mascot.h"

#include <QEvent>
#include <QLabel>
#include <QRandomGenerator>
#include <QTimer>

#include "core/state/AppState.h"
#include "core/state/Mascot.h"
#include "ui/looks/Assets.h"
#include "ui/Text.h"

namespace kumoza {

// Only a reference to the clock is held, so one passed in must outlive the panel.
MascotPanel::MascotPanel(AppState& state, QWidget* parent, Clock* clock)
    : QFrame(parent), state(state), clock(clock != nullptr ? *clock : systemClock) {
  setObjectName(QStringLiteral("mascot"));
  setFrameStyle(QFrame::NoFrame);
  setGeometry(17, 256, MascotPanelSize, MascotPanelSize);

  picture = new QLabel(this);
  picture->setGeometry(1, 1, MascotPictureSize, MascotPictureSize);
  // Without tracking, moves would arrive only while a mouse button is held down.
  picture->setMouseTracking(true);
  picture->installEventFilter(this);
  picture->setAccessibleName(Text(u8"マスコット"));
  picture->setPixmap(MascotPicture(0));

  raise();  // above the pages that share its parent

  frameTimer = new QTimer(this);
  frameTimer->setInterval(1000);
  connect(frameTimer, &QTimer::timeout, this, &MascotPanel::ShowNextFrame);
  frameTimer->start();
}

void MascotPanel::ShowNextFrame() { picture->setPixmap(MascotPicture(MascotTick(state, clock))); }

void MascotPanel::JumpAway() {
  // Two non-negative 31-bit random numbers.
  const std::uint32_t r1 = QRandomGenerator::global()->generate() >> 1;
  const std::uint32_t r2 = QRandomGenerator::global()->generate() >> 1;
  const MascotPosition position = MascotJump(r1, r2);
  move(position.left, position.top);
}

bool MascotPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == picture && event->type() == QEvent::MouseMove) JumpAway();
  return QFrame::eventFilter(watched, event);
}

}  // namespace kumoza
