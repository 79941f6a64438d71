/*
 * Keeps a grid size and paints it in layers from back to front, so the lines are whatever the
 * desks leave uncovered of one block.
 */
#include "ui/grids/LayoutPreview.h"

#include <QPainter>
#include <algorithm>

#include "ui/looks/Colours.h"

namespace kumoza {

LayoutPreview::LayoutPreview(QWidget* parent) : QWidget(parent) {}

void LayoutPreview::SetSize(int newColumns, int newRows) {
  // Zero or negative counts become 1.
  columns = std::max(1, newColumns);
  rows = std::max(1, newRows);
  update();
}

void LayoutPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colour::SeatGridBackground);
  constexpr int cellWidth = 20, cellHeight = 10, line = 1;
  // Three columns take 3 * 21 = 63 pixels, so a line also follows the last desk.
  painter.fillRect(QRect(0, 0, columns * (cellWidth + line), rows * (cellHeight + line)), colour::LayoutPreviewLines);
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      painter.fillRect(QRect(c * (cellWidth + line), r * (cellHeight + line), cellWidth, cellHeight), colour::Desk);
    }
  }
}

}  // namespace kumoza
