#pragma once

#include "ui/grids/CellGridView.h"

namespace kumoza {

// The seat grid's table: desks in the desk colour with their text centred, no
// highlight, a dotted frame on the current desk while the grid has the focus;
// a column border can be dragged in the cells themselves.
// Every desk stays in view: while the cells of the asked size fit into the
// table they have that size and the grid does not move; where the columns
// (or the rows) do not fit, they all narrow alike until they fill the table,
// but never below the room a three-digit number needs in the cells' font.
// Only a grid that does not fit even then scrolls, with scroll bars.
class SeatGridView : public CellGridView {
  Q_OBJECT

 public:
  explicit SeatGridView(QWidget* parent = nullptr);
  // Asks for one width for every column and one height for every row,
  // dragged columns included.
  void SetCellSize(int width, int height);
  // The size of a cell while the grid fits, and the smallest a cell narrows to.
  QSize AskedCellSize() const { return asked; }
  QSize SmallestCellSize() const;

 protected:
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // Gives the columns and rows the size that keeps every desk in view; a
  // column keeps a width of its own (a dragged column) unless the fitted
  // width changes or `everyCell` is set.
  void FitCells(bool everyCell);
  int ColumnBorderAt(int x) const;
  QSize asked{80, 24};
  int draggedColumn = -1;
  int dragStartX = 0;
  int dragStartWidth = 0;
};

}  // namespace kumoza
