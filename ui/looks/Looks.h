#pragma once

// Small helpers that build the windows' panels, captions and labels at their
// fixed pixel positions, and give controls their hints. The faces and
// colours they take come from Faces.h and Colours.h, included here for
// every window that builds with them.

#include <QFrame>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

#include "ui/looks/Colours.h"
#include "ui/looks/Faces.h"

class QAbstractButton;
class QLabel;
class QWidget;

namespace kumoza {

// The inside of a window whose outer size, as its positions were drawn,
// counts a frame of 4 pixels each side and a title bar (no menu bar): what is
// left for its controls.
QSize InsideOfWindow(int outerWidth, int outerHeight);

enum class Bevel { None, Lowered, Raised };
// A plain panel with a bevel, at a place in its parent.
QFrame* MakePanel(QWidget* parent, const QRect& geometry, Bevel bevel);
// A caption panel: a raised (or flat) frame with its caption centred.
QLabel* MakeCaption(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                    const QColor& textColour, Bevel bevel = Bevel::Raised);
// A label that sizes itself to its caption.
QLabel* MakeLabel(QWidget* parent, QPoint at, const QString& caption, const QFont& font, const QColor& textColour);
// The same for a label on a page or window not shown at start: it sizes
// itself when it is first shown.
QLabel* MakeLabelSizedWhenShown(QWidget* parent, QPoint at, const QString& caption, const QFont& font,
                                const QColor& textColour);

// Work that needs a widget's font faces, done when the widget is first shown:
// for widgets that start hidden, so that their faces are not loaded and their
// text not laid out before anything shows them.
void WhenFirstShown(QWidget* widget, std::function<void()> work);

// A control's tooltip, also told to screen readers as its description.
void SetHint(QWidget* widget, const QString& hint);
// What a screen reader calls a control: its caption or the caption beside it.
void SetAccessibleName(QWidget* widget, const QString& name);

// The bold captions of the small windows' buttons, in their button colour.
void StyleSmallWindowButton(QAbstractButton* button, int pixelSize);

}  // namespace kumoza
