#pragma once

// Every window of the program whole on its screen: at any display scaling a
// window larger than the screen's free area (the screen less its taskbar) is
// made smaller, and one that would reach past the area's edge is moved in.

#include <QMargins>
#include <QRect>
#include <QSize>

class QApplication;
class QWidget;

namespace kumoza {

// The frame the desktop draws around `window`: the system's own figure once
// it knows it; before then a title bar of the style's height and thin edges.
QMargins WindowFrame(const QWidget* window);

// Where the frame `window` of a window (with `frame` between it and the
// contents) goes so that it lies inside `available`: where it is while it
// fits there; otherwise no larger than the area (though its contents never
// below `minimum`) and moved in just as far as it has to, its title bar kept
// inside first.
QRect FittedFrame(const QRect& available, const QRect& window, const QMargins& frame, const QSize& minimum);

// Fits `window` into the free area of its screen now.
void FitOnScreen(QWidget* window);

// From now on every window the program shows is fitted as it opens.
void KeepWindowsOnScreen(QApplication& application);

}  // namespace kumoza
