#pragma once

#include <QWidget>

namespace kumoza {

// The settings page's small picture of how the desks stand: columns × rows
// desks of 20 × 10 pixels in the desk colour, with 1-pixel lines between
// them, on the seat grid's background; what does not fit is cut off.
class LayoutPreview : public QWidget {
 public:
  explicit LayoutPreview(QWidget* parent = nullptr);
  void SetSize(int columns, int rows);
  int Columns() const { return columns; }
  int Rows() const { return rows; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int columns = 1;
  int rows = 1;
};

}  // namespace kumoza
