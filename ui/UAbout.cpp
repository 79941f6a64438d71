/*
 * Shows the about window and drives its animation. The state lives in an AboutAnimation object:
 * key presses, clicks, timer ticks and hiding are passed to it, and ShowAnimation then copies its
 * size, visibility, picture and timer settings to the widgets. Key presses are the exception, as
 * they change the state without a redraw. A handler that changes what is seen must therefore call
 * ShowAnimation afterwards.
 */
#include "ui/UAbout.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "ui/Assets.h"
#include "ui/HelpLooks.h"
#include "ui/Looks.h"

namespace kumoza {

TForm4::TForm4(QWidget* parent) : QDialog(parent) {
  // No system menu and no minimize or maximize box.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("『クモザ』 について"));
  move(320, 97);

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(0, 0, 272, 116);

  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setGeometry(2, 1, 269, 114);
  Memo1->setReadOnly(true);
  WhenFirstShown(Memo1, [memo = Memo1] { memo->setFont(GothicFont(27, true)); });
  SetBoxColours(Memo1, Qt::yellow, Qt::blue);
  Memo1->setPlainText(QStringLiteral("ミズハネ\n 『クモザ』 Ver.2.02"));
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Memo1->setContextMenuPolicy(Qt::NoContextMenu);
  Memo1->setAccessibleName(QStringLiteral("バージョン情報"));

  BitBtn1 = new QPushButton(QStringLiteral("戻る"), this);
  BitBtn1->setGeometry(2, 123, 75, 25);
  StyleBoldBlueButton(BitBtn1, 16);
  BitBtn1->setAccessibleName(QStringLiteral("戻る"));

  Panel2 = new QFrame(this);
  Panel2->setFrameStyle(QFrame::NoFrame);
  Panel2->setGeometry(277, 1, 93, 147);

  Panel3 = new QFrame(Panel2);
  Panel3->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel3->setGeometry(4, 1, 84, 116);

  Image1 = new QLabel(Panel3);
  Image1->setGeometry(2, 2, 80, 112);
  Image1->setAccessibleName(QStringLiteral("アニメーション"));

  BitBtn2 = new QPushButton(QStringLiteral("速く"), Panel2);
  BitBtn2->setGeometry(6, 121, 38, 25);
  StyleBoldBlueButton(BitBtn2, 12);
  BitBtn2->setAccessibleName(QStringLiteral("速く"));

  BitBtn3 = new QPushButton(QStringLiteral("遅く"), Panel2);
  BitBtn3->setGeometry(51, 121, 38, 25);
  StyleBoldBlueButton(BitBtn3, 12);
  BitBtn3->setAccessibleName(QStringLiteral("遅く"));

  // Left without an interval and not started here; ShowAnimation takes both from the state.
  Timer1 = new QTimer(this);

  // The window sees every key press before the control that has the focus.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

  connect(BitBtn1, &QPushButton::clicked, this, &TForm4::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm4::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm4::BitBtn3Click);
  connect(Timer1, &QTimer::timeout, this, &TForm4::Timer1Timer);

  // Gives the window its first size and hides or shows the panel and speed buttons, none of which
  // is set above.
  ShowAnimation();
}

bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) FormKeyDown(static_cast<QKeyEvent*>(event));
  return QDialog::eventFilter(watched, event);  // the key goes on to the control as usual
}

void TForm4::keyPressEvent(QKeyEvent* event) {
  // A key that a control passed up to the window was seen by the filter already.
  if (focusWidget() == nullptr || focusWidget() == this) FormKeyDown(event);
  QDialog::keyPressEvent(event);
}

void TForm4::FormKeyDown(QKeyEvent* event) {
  // The key itself is tested too, so pressing Alt alone counts even if the event does not carry
  // its own modifier flag yet. Ctrl is treated the same way.
  const bool alt = event->modifiers().testFlag(Qt::AltModifier) || event->key() == Qt::Key_Alt;
  const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier) || event->key() == Qt::Key_Control;
  about.KeyPressed(alt, ctrl);
}

void TForm4::mousePressEvent(QMouseEvent* event) {
  // Presses that a control did not take come up here too; only the window's
  // own surface counts.
  if (childAt(event->position().toPoint()) == nullptr) {
    // childAt passes over hidden widgets, so the place of the hidden panel counts as surface.
    // Other mouse buttons are reported too, as false.
    about.SurfacePressed(event->button() == Qt::RightButton);
    ShowAnimation();
  }
  QDialog::mousePressEvent(event);
}

void TForm4::hideEvent(QHideEvent* event) {
  // Runs however the window is hidden, not just through the button, and the redraw lets the timer
  // follow the new state.
  about.Hidden();
  ShowAnimation();
  QDialog::hideEvent(event);
}

void TForm4::BitBtn1Click() {
  // Comes before accept, which hides the window and so brings on hideEvent: the state sees Back
  // first, then Hidden.
  about.Back();
  ShowAnimation();
  accept();
}

void TForm4::BitBtn2Click() {
  about.Faster();
  ShowAnimation();
}

void TForm4::BitBtn3Click() {
  about.Slower();
  ShowAnimation();
}

void TForm4::Timer1Timer() {
  about.Tick();
  ShowAnimation();
}

void TForm4::ShowAnimation() {
  // Fixes the minimum and maximum together, so the user cannot resize the window while the state
  // still can.
  setFixedSize(about.width, about.height);
  Panel2->setVisible(about.panelShown);
  BitBtn2->setVisible(about.speedButtonsShown);
  BitBtn3->setVisible(about.speedButtonsShown);
  Image1->setPixmap(AboutPicture(about.picture));
  // Setting the interval of a running timer restarts its wait, so an unchanged value is left
  // alone.
  if (Timer1->interval() != about.interval) Timer1->setInterval(about.interval);
  // Starting an active timer would also begin its wait again, and redraws from repeated clicks
  // could hold back the next tick.
  if (about.running && !Timer1->isActive()) Timer1->start();
  if (!about.running && Timer1->isActive()) Timer1->stop();
}

}  // namespace kumoza
