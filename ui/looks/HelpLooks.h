#pragma once

#include <QFont>

class QAbstractButton;
class QColor;
class QWidget;

namespace kumoza {

// Stand-ins for the Gothic and Mincho faces of the layout, at a pixel size.
QFont GothicFont(int pixelSize, bool bold = false);
QFont MinchoFont(int pixelSize, bool bold = false);
// A face whose half-width characters are exactly half as wide as the others.
QFont FixedPitchFont(int pixelSize);

// Background and text colour of a text box.
void SetBoxColours(QWidget* box, const QColor& background, const QColor& text);

// The bold blue captions of the small windows' buttons.
void StyleBoldBlueButton(QAbstractButton* button, int pixelSize);

}  // namespace kumoza
