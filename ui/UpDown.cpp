/*
 * Keeps a whole number within two bounds and steps it from a pair of arrow buttons. Every change
 * is clamped first and then written to the associated box. Only an arrow click that really moves
 * the value emits Changed, so a view can push state in through SetPosition without hearing it
 * back.
 */
#include "ui/UpDown.h"

#include <QLineEdit>
#include <QToolButton>
#include <algorithm>

#include "ui/Looks.h"

namespace kumoza {

UpDown::UpDown(Qt::Orientation orientation, QWidget* parent) : QWidget(parent), orientation(orientation) {
  adding = new QToolButton(this);
  subtracting = new QToolButton(this);
  const bool vertical = orientation == Qt::Vertical;
  adding->setArrowType(vertical ? Qt::UpArrow : Qt::RightArrow);
  subtracting->setArrowType(vertical ? Qt::DownArrow : Qt::LeftArrow);
  for (QToolButton* arrow : {adding, subtracting}) {
    arrow->setAutoRepeat(true);
    arrow->setFocusPolicy(Qt::NoFocus);
    arrow->setCursor(Qt::PointingHandCursor);
  }
  connect(adding, &QToolButton::clicked, this, [this] { StepBy(+1); });
  connect(subtracting, &QToolButton::clicked, this, [this] { StepBy(-1); });
  setCursor(Qt::PointingHandCursor);
}

void UpDown::SetRange(int newMinimum, int newMaximum) {
  minimum = newMinimum;
  maximum = newMaximum;
  // std::clamp needs newMinimum <= newMaximum. A position cut by a narrower range moves without a
  // Changed signal.
  position = std::clamp(position, minimum, maximum);
  ShowInBox();
}

void UpDown::SetStep(int newStep) { step = newStep; }

void UpDown::SetPosition(int newPosition) {
  position = std::clamp(newPosition, minimum, maximum);
  ShowInBox();
}

void UpDown::SetAssociate(QLineEdit* box) {
  associate = box;
  ShowInBox();
}

void UpDown::SetCaption(const QString& caption) {
  setAccessibleName(caption);
  const bool vertical = orientation == Qt::Vertical;
  adding->setAccessibleName(caption + (vertical ? Text(u8" 上矢印") : Text(u8" 右矢印")));
  subtracting->setAccessibleName(caption + (vertical ? Text(u8" 下矢印") : Text(u8" 左矢印")));
  // The wording follows the step held at this moment, so SetStep has to come before SetCaption.
  const QString more = Text(u8"を増やす"), less = Text(u8"を減らす");
  adding->setAccessibleDescription(caption + (step >= 0 ? more : less));
  subtracting->setAccessibleDescription(caption + (step >= 0 ? less : more));
}

void UpDown::StepBy(int sign) {
  // At 98 with step 5 and maximum 100, the sum 103 becomes 100 and counts as a change; the next
  // click gives 100 again and stops.
  const int next = std::clamp(position + sign * step, minimum, maximum);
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

}  // namespace kumoza
