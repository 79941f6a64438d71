#pragma once

#include "ui/grids/CellGridView.h"

namespace kumoza {

// The entry list's table: cells in the entry list's green, a fixed first
// column, scrolling up and down only. While the list has no focus its current
// cell looks like any other cell.
class EntryListView : public CellGridView {
  Q_OBJECT

 public:
  explicit EntryListView(QWidget* parent = nullptr);

 protected:
  bool viewportEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace kumoza
