// The about window: the program's name and version, with a hidden animation.

#include "ui/dialogs/AboutWindow.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/looks/Assets.h"
#include "ui/looks/Looks.h"
#include "core/Version.h"
#include "ui/Text.h"

namespace kumoza {

AboutWindow::AboutWindow(QWidget* parent) : QDialog(parent) {
  // No system menu and no minimize or maximize box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // The title carries this build's version; the box keeps the program's own words.
  setWindowTitle(Text(u8"『クモザ』 について"));
  move(320, 97);

  namePanel = new QFrame(this);
  namePanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  namePanel->setGeometry(0, 0, 272, 116);

  nameText = new QPlainTextEdit(namePanel);
  nameText->setGeometry(2, 1, 269, 114);
  nameText->setReadOnly(true);
  WhenFirstShown(nameText, [memo = nameText] { memo->setFont(Gothic(27, true)); });
  SetBoxColours(nameText, colour::VersionBox, colour::VersionText);
  nameText->setPlainText(Text(u8"ミズハネ\n 『クモザ』 Ver.") + QLatin1String(ProgramVersion));
  nameText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  nameText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  nameText->setContextMenuPolicy(Qt::NoContextMenu);
  nameText->setAccessibleName(Text(u8"バージョン情報"));

  backButton = new QPushButton(Text(u8"戻る"), this);
  backButton->setGeometry(2, 123, 75, 25);
  StyleSmallWindowButton(backButton, 16);
  backButton->setAccessibleName(Text(u8"戻る"));

  animationPanel = new QFrame(this);
  animationPanel->setFrameStyle(QFrame::NoFrame);
  animationPanel->setGeometry(277, 1, 93, 147);

  pictureFrame = new QFrame(animationPanel);
  pictureFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  pictureFrame->setGeometry(4, 1, 84, 116);

  picture = new QLabel(pictureFrame);
  picture->setGeometry(2, 2, 80, 112);
  picture->setAccessibleName(Text(u8"アニメーション"));

  fasterButton = new QPushButton(Text(u8"速く"), animationPanel);
  fasterButton->setGeometry(6, 121, 38, 25);
  StyleSmallWindowButton(fasterButton, 12);
  fasterButton->setAccessibleName(Text(u8"速く"));

  slowerButton = new QPushButton(Text(u8"遅く"), animationPanel);
  slowerButton->setGeometry(51, 121, 38, 25);
  StyleSmallWindowButton(slowerButton, 12);
  slowerButton->setAccessibleName(Text(u8"遅く"));

  animationTimer = new QTimer(this);

  // The window sees every key press before the control that has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  connect(backButton, &QPushButton::clicked, this, &AboutWindow::ResetAndClose);
  connect(fasterButton, &QPushButton::clicked, this, &AboutWindow::SpeedUpAnimation);
  connect(slowerButton, &QPushButton::clicked, this, &AboutWindow::SlowDownAnimation);
  connect(animationTimer, &QTimer::timeout, this, &AboutWindow::AdvanceAnimation);

  ShowAnimation();
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) TellAnimationOfKey(static_cast<QKeyEvent*>(event));
  return QDialog::eventFilter(watched, event);  // the key goes on to the control as usual
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  // A key that a control passed up to the window was seen by the filter already.
  if (focusWidget() == nullptr || focusWidget() == this) TellAnimationOfKey(event);
  QDialog::keyPressEvent(event);
}

void AboutWindow::TellAnimationOfKey(QKeyEvent* event) {
  const bool alt = event->modifiers().testFlag(Qt::AltModifier) || event->key() == Qt::Key_Alt;
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier) || event->key() == Qt::Key_Control;
  about.KeyPressed(alt, ctrl);
}

void AboutWindow::mousePressEvent(QMouseEvent* event) {
  // Presses that a control did not take come up here too; only the window's
  // own surface counts.
  if (childAt(event->position().toPoint()) == nullptr) {
    about.SurfacePressed(event->button() == Qt::RightButton);
    ShowAnimation();
  }
  QDialog::mousePressEvent(event);
}

void AboutWindow::hideEvent(QHideEvent* event) {
  about.Hidden();
  ShowAnimation();
  QDialog::hideEvent(event);
}

void AboutWindow::ResetAndClose() {
  about.Back();
  ShowAnimation();
  accept();
}

void AboutWindow::SpeedUpAnimation() {
  about.Faster();
  ShowAnimation();
}

void AboutWindow::SlowDownAnimation() {
  about.Slower();
  ShowAnimation();
}

void AboutWindow::AdvanceAnimation() {
  about.Tick();
  ShowAnimation();
}

void AboutWindow::ShowAnimation() {
  setFixedSize(InsideOfWindow(about.width, about.height));
  animationPanel->setVisible(about.panelShown);
  fasterButton->setVisible(about.speedButtonsShown);
  slowerButton->setVisible(about.speedButtonsShown);
  picture->setPixmap(AboutPicture(about.picture));
  if (animationTimer->interval() != about.interval) animationTimer->setInterval(about.interval);
  if (about.running && !animationTimer->isActive()) animationTimer->start();
  if (!about.running && animationTimer->isActive()) animationTimer->stop();
}

}  // namespace kumoza
