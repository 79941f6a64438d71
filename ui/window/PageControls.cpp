/*
 * Makes the small controls of the pages in one call each: the widget becomes a child of `parent`,
 * which owns and deletes it, and comes back placed, coloured and ready for the caller to name and
 * connect. A number box and its arrows are made in two calls, the box first, because MakeUpDown
 * joins its arrows to a box that exists already.
 */
#include "ui/window/PageControls.h"

#include <QPushButton>
#include <QRadioButton>

#include "ui/controls/UpDown.h"
#include "ui/looks/Looks.h"

namespace kumoza {

NumberBox* MakeNumberBox(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& background,
                         const QString& name) {
  auto* box = new NumberBox(parent);
  box->setGeometry(geometry);
  box->setFont(font);
  box->setFrame(true);
  SetColour(box, QPalette::Base, background);
  SetAccessibleName(box, name);
  return box;
}

UpDown* MakeUpDown(QWidget* parent, Qt::Orientation orientation, const QRect& geometry, int minimum, int maximum,
                   int step, NumberBox* box, const QString& caption) {
  auto* upDown = new UpDown(orientation, parent);
  upDown->setGeometry(geometry);
  upDown->SetRange(minimum, maximum);
  upDown->SetStep(step);
  upDown->SetAssociate(box);
  upDown->SetCaption(caption);
  return upDown;
}

QPushButton* MakeButton(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                        const QColor& textColour, const QString& hint) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setFont(font);
  SetColour(button, QPalette::ButtonText, textColour);
  SetAccessibleName(button, caption);
  // An empty hint, the default, leaves the button without one.
  if (!hint.isEmpty()) SetHint(button, hint);
  return button;
}

QRadioButton* MakeRadio(QWidget* parent, QPoint at, const QString& caption) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setFont(Gothic(16, true));
  SetColour(radio, QPalette::WindowText, colour::Navy);
  // Both roles get the colour, so the caption is navy whichever of them the style draws it with.
  SetColour(radio, QPalette::ButtonText, colour::Navy);
  radio->setCursor(Qt::PointingHandCursor);
  radio->move(at);
  // The size follows from the caption and its font, so this has to come after setFont; the caller
  // chooses only the position.
  radio->adjustSize();
  SetAccessibleName(radio, caption);
  return radio;
}

}  // namespace kumoza
