#include "ui/looks/Colours.h"

#include <QPalette>
#include <QWidget>

#include "core/state/AppState.h"

namespace kumoza {

QColor colour::TeacherDesk(DeskPanelColour shown) {
  switch (shown) {
    case DeskPanelColour::BlinkOn:
      return Red;
    case DeskPanelColour::BlinkOff:
      return Navy;
    case DeskPanelColour::Resting:
      break;
  }
  return Blue;
}

void SetColour(QWidget* widget, int role, const QColor& colour) {
  QPalette palette = widget->palette();
  auto colourRole = static_cast<QPalette::ColorRole>(role);
  if (colourRole == QPalette::WindowText || colourRole == QPalette::ButtonText || colourRole == QPalette::Text) {
    // A control that is not available keeps the style's grey text, so the
    // teacher sees at once which buttons can be used.
    palette.setColor(QPalette::Active, colourRole, colour);
    palette.setColor(QPalette::Inactive, colourRole, colour);
  } else {
    palette.setColor(colourRole, colour);
  }
  widget->setPalette(palette);
}

void FillBackground(QWidget* widget, const QColor& colour) {
  SetColour(widget, QPalette::Window, colour);
  widget->setAutoFillBackground(true);
}

void SetBoxColours(QWidget* box, const QColor& background, const QColor& text) {
  SetColour(box, QPalette::Base, background);
  SetColour(box, QPalette::Text, text);
}

}  // namespace kumoza
