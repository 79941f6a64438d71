#pragma once

// The sizes of the seat grid on the placement page, set with the five
// up-downs of the size strip and remembered between runs.

#include <QRect>
#include <Qt>

namespace kumoza {

struct ViewSizes {
  int tableWidth = 420;  // pixels
  int tableHeight = 215;
  int cellWidth = 80;
  int cellHeight = 24;
  int fontSize = 10;  // points
};

// One up-down of the size strip: its caption, its range and arrows, where it
// stands on the strip and the key the program remembers it under.
struct ViewSizeControl {
  int ViewSizes::*size;
  const char* name;  // the controls are called <name>Caption, <name>Edit, <name>UpDown
  const char8_t* caption;
  int minimum;
  int maximum;
  Qt::Orientation arrows;
  int step;  // -1 when the upper arrow makes the value smaller
  QRect captionAt, boxAt, arrowsAt;
  const char* settingsKey;
};

inline constexpr ViewSizeControl ViewSizeControls[] = {
    {&ViewSizes::tableWidth, "tableWidth", u8"表横幅", 200, 437, Qt::Horizontal, +1,
     {7, 11, 55, 24}, {65, 11, 42, 24}, {107, 11, 35, 24}, "seatGrid/tableWidth"},
    {&ViewSizes::tableHeight, "tableHeight", u8"表縦幅", 100, 264, Qt::Vertical, -1,
     {8, 56, 55, 24}, {65, 56, 42, 24}, {107, 56, 23, 24}, "seatGrid/tableHeight"},
    {&ViewSizes::cellWidth, "cellWidth", u8"セル横", 40, 100, Qt::Horizontal, +1,
     {151, 11, 55, 24}, {208, 11, 42, 24}, {250, 11, 35, 24}, "seatGrid/cellWidth"},
    {&ViewSizes::cellHeight, "cellHeight", u8"セル縦", 16, 30, Qt::Vertical, -1,
     {151, 56, 55, 24}, {208, 56, 42, 24}, {250, 56, 23, 24}, "seatGrid/cellHeight"},
    {&ViewSizes::fontSize, "fontSize", u8"文字サイズ", 1, 20, Qt::Vertical, +1,
     {294, 11, 84, 25}, {380, 11, 25, 24}, {405, 11, 23, 24}, "seatGrid/fontSize"},
};

}  // namespace kumoza
