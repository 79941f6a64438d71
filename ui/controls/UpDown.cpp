/*
 * Steps a whole number within a range by arrow clicks or keys and writes it into an associated
 * read-only box. Both inputs meet in StepBy, which clamps, stores, refreshes the box and only then
 * emits Changed; SetRange and SetPosition clamp and refresh without emitting. SetAssociate links
 * the two widgets both ways: the box passes the focus of its clicks to the up-down, and the
 * up-down repaints the box when its own focus changes.
 */
#include "ui/controls/UpDown.h"

#include <QKeyEvent>
#include <QPainter>
#include <QToolButton>
#include <algorithm>

#include "ui/Text.h"
#include "ui/looks/Looks.h"

namespace kumoza {

NumberBox::NumberBox(QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setFocusPolicy(Qt::ClickFocus);  // not in the tab order: its up-down is
}

void NumberBox::SetUpDown(UpDown* owner) {
  upDown = owner;
  setFocusPolicy(Qt::NoFocus);  // the up-down takes the focus in its place
}

void NumberBox::mousePressEvent(QMouseEvent* event) {
  if (upDown) upDown->setFocus(Qt::MouseFocusReason);
  QLineEdit::mousePressEvent(event);
}

void NumberBox::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  if (!hasFocus() && !(upDown && upDown->hasFocus())) return;
  QPainter painter(this);
  QPen dots(colour::FocusDots, 1, Qt::CustomDashLine);
  dots.setDashPattern({1.0, 1.0});
  dots.setCosmetic(true);
  painter.setPen(dots);
  // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and height, so 3
  // on the far sides matches 2 on the near ones: in a box 60 wide the frame runs from x = 2 to x =
  // 57.
  painter.drawRect(rect().adjusted(2, 2, -3, -3));
}

UpDown::UpDown(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation(orientation) {
  adding = new QToolButton(this);
  subtracting = new QToolButton(this);
  const bool vertical = orientation == Qt::Vertical;
  adding->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
  subtracting->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
  for (QToolButton* arrow : {adding, subtracting}) {
    arrow->setAutoRepeat(true);
    // A click on an arrow gives the up-down the keyboard focus.
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->installEventFilter(this);
    arrow->setCursor(Qt::PointingHandCursor);
  }
  connect(adding, &QToolButton::clicked, this, [this] { StepBy(+1); });
  connect(subtracting, &QToolButton::clicked, this, [this] { StepBy(-1); });
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::PointingHandCursor);
}

void UpDown::SetRange(int newMinimum, int newMaximum) {
  minimum = newMinimum;
  maximum = newMaximum;
  // std::clamp needs minimum <= maximum. A position of 80 becomes 50 when the range shrinks to 0
  // to 50, without a Changed signal.
  position = std::clamp(position, minimum, maximum);
  ShowInBox();
}

void UpDown::SetStep(int newStep) { step = newStep; }

void UpDown::SetPosition(int newPosition) {
  position = std::clamp(newPosition, minimum, maximum);
  ShowInBox();
}

void UpDown::SetAssociate(NumberBox* box) {
  associate = box;
  box->SetUpDown(this);
  ShowInBox();
}

void UpDown::SetCaption(const QString& caption) {
  setAccessibleName(caption);
  const bool vertical = orientation == Qt::Vertical;
  adding->setAccessibleName(caption + (vertical ? Text(u8" 上矢印") : Text(u8" 右矢印")));
  subtracting->setAccessibleName(caption + (vertical ? Text(u8" 下矢印") : Text(u8" 左矢印")));
  const QString more = Text(u8"を増やす"), less = Text(u8"を減らす");
  // The wording is fixed here from the sign of step at this moment, so SetStep has to come before
  // SetCaption.
  adding->setAccessibleDescription(caption + (step >= 0 ? more : less));
  subtracting->setAccessibleDescription(caption + (step >= 0 ? less : more));
}

void UpDown::StepBy(int steps) {
  // A step that would overshoot lands on the bound: with step 5 and maximum 100, 98 goes to 100
  // and is still reported.
  const int next = std::clamp(position + steps * step, minimum, maximum);
  if (next == position) return;  // at a bound: no wrap-around
  position = next;
  ShowInBox();
  emit Changed(position);
}

void UpDown::ShowInBox() {
  if (associate) associate->setText(QString::number(position));
}

void UpDown::resizeEvent(QResizeEvent*) {
  const int w = width(), h = height();
  if (orientation == Qt::Vertical) {
    adding->setGeometry(0, 0, w, h / 2);
    // The lower arrow takes the odd pixel: a height of 25 splits into 12 and 13.
    subtracting->setGeometry(0, h / 2, w, h - h / 2);
  } else {
    subtracting->setGeometry(0, 0, w / 2, h);
    adding->setGeometry(w / 2, 0, w - w / 2, h);
  }
}

bool UpDown::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress && (watched == adding || watched == subtracting)) {
    // Only the focus moves here; the press still goes on to the arrow, which clicks as usual.
    setFocus(Qt::MouseFocusReason);
  }
  return QWidget::eventFilter(watched, event);
}

void UpDown::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Right:
      StepBy(+1);
      break;
    case Qt::Key_Down:
    case Qt::Key_Left:
      StepBy(-1);
      break;
    case Qt::Key_PageUp:
      StepBy(+10);
      break;
    case Qt::Key_PageDown:
      StepBy(-10);
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  event->accept();
}

void UpDown::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Qt repaints the widget whose focus changed, not the box, whose dotted frame depends on this
  // focus.
  if (associate) associate->update();
}

void UpDown::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (associate) associate->update();
}

}  // namespace kumoza
