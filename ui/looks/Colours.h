#pragma once

// Every colour the windows paint, named by what it paints. A colour is
// changed here and nowhere else.

#include <QColor>

class QWidget;

namespace kumoza {

enum class DeskPanelColour;

namespace colour {

// The named colours the roles below are made of.
inline const QColor Blue{0, 0, 255};
inline const QColor Red{255, 0, 0};
inline const QColor Navy{0, 0, 128};
inline const QColor Yellow{255, 255, 0};
inline const QColor Green{0, 128, 0};
inline const QColor Lime{0, 255, 0};
inline const QColor Fuchsia{255, 0, 255};
inline const QColor Grey{128, 128, 128};
inline const QColor Silver{192, 192, 192};
inline const QColor SkyBlue{166, 202, 240};
inline const QColor MoneyGreen{192, 220, 192};
inline const QColor White{255, 255, 255};
inline const QColor Black{0, 0, 0};

// The seat grid: a desk, its text, and what shows between and beyond the
// desks. The settings page's small picture of the desks paints them alike.
inline const QColor Desk = Grey;
inline const QColor DeskText = Yellow;
inline const QColor SeatGridBackground = Fuchsia;
// The lines between the desks of the settings page's small picture.
inline const QColor LayoutPreviewLines = Silver;
// The dotted frame on the control or cell that has the keyboard focus.
inline const QColor FocusDots = Black;

// The teacher's desk above the seat grid, by what it tells: Blue while no
// cut name waits to be pasted; while names wait, it blinks red and navy.
QColor TeacherDesk(DeskPanelColour shown);

// The entry list: its cells and their text.
inline const QColor EntryCell = MoneyGreen;
inline const QColor EntryText = Black;

// The small windows: the bold captions of their buttons, the duplicate-number
// report, the manual's text, the version box of the program's information
// window.
inline const QColor WindowButtonText = Blue;
inline const QColor DuplicateReport = SkyBlue;
inline const QColor ManualPage = MoneyGreen;
inline const QColor ManualText = Black;
inline const QColor VersionBox = Yellow;
inline const QColor VersionText = Blue;
// The import window's summary: red while something keeps the roster from
// being saved, black otherwise.
inline const QColor ImportBlocked = Red;
inline const QColor ImportReady = Black;

}  // namespace colour

// Sets a colour role of a widget's palette. A text colour is set for the
// active and inactive states only, so that a control that is not available
// keeps the style's grey text.
void SetColour(QWidget* widget, int role, const QColor& colour);
// Fills a widget's background with a colour.
void FillBackground(QWidget* widget, const QColor& colour);
// Background and text colour of a text box.
void SetBoxColours(QWidget* box, const QColor& background, const QColor& text);

}  // namespace kumoza
