#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>
#include <string>

class QLabel;
class QWidget;

namespace kumoza {

// The faces of the fixed layout (the stand-ins of ui/looks/HelpLooks.h), also in
// italic. Sizes are in pixels.
QFont Gothic(int pixelSize, bool bold = false, bool italic = false);
QFont Mincho(int pixelSize, bool bold = false, bool italic = false);
// A font size in points at the 96 dots per inch the layout was drawn for.
int PointsToPixels(int points);

// Colours of the layout.
namespace colour {
inline const QColor Blue{0, 0, 255};
inline const QColor Red{255, 0, 0};
inline const QColor Navy{0, 0, 128};
inline const QColor Yellow{255, 255, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Lime{0, 255, 0};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Grey{128, 128, 128};
inline const QColor SkyBlue{166, 202, 240};
inline const QColor MoneyGreen{192, 220, 192};
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};
}  // namespace colour

// Sets a colour role of a widget's palette.
void SetColour(QWidget* widget, int role, const QColor& colour);
// Fills a widget's background with a colour.
void FillBackground(QWidget* widget, const QColor& colour);

// The inside of a window whose layout size counts its frame and title bar
// (no menu bar): what is left for its controls.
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


}  // namespace kumoza
