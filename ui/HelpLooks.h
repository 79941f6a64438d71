#pragma once

#include <QFont>

class QAbstractButton;

namespace kumoza {

// Stand-ins for the Gothic and Mincho faces of the layout, at a pixel size.
QFont GothicFont(int pixelSize, bool bold = false);
QFont MinchoFont(int pixelSize, bool bold = false);

// The bold blue captions of the small windows' buttons.
void StyleBoldBlueButton(QAbstractButton* button, int pixelSize);

}  // namespace kumoza
