#pragma once

// The controls both pages make alike: number boxes with their up-downs,
// buttons and the radio buttons of a choice.

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPushButton;
class QRadioButton;
class QWidget;

namespace kumoza {

class NumberBox;
class UpDown;

NumberBox* MakeNumberBox(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& background,
                         const QString& name);
// Arrows for `box`; `step` is -1 where the upper arrow makes the value smaller.
UpDown* MakeUpDown(QWidget* parent, Qt::Orientation orientation, const QRect& geometry, int minimum, int maximum,
                   int step, NumberBox* box, const QString& caption);
QPushButton* MakeButton(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                        const QColor& textColour, const QString& hint = {});
QRadioButton* MakeRadio(QWidget* parent, QPoint at, const QString& caption);

}  // namespace kumoza
