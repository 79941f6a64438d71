#pragma once

#include <QTableView>

class QColor;
class QFont;
class QPainter;
class QRect;

namespace kumoza {

// What both grids share: the Delete key and the mouse told to the window,
// writing a cell editor that is still open, Tab that leaves the grid, and
// scrolling held to the directions the grid allows.
class CellGridView : public QTableView {
  Q_OBJECT

 public:
  CellGridView(Qt::Orientations scrolling, QWidget* parent);
  // Writes and closes a cell editor that is still open.
  void CommitOpenEdit();

 signals:
  void MouseReleased(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void MouseMoved();
  void DeletePressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void updateGeometries() override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  Qt::Orientations scrolling;
};

// A cell's text as the cell delegates of both grids draw it: whole, never
// shortened; `indent` pixels in from the left, or centred when `centred`, and
// moved left as far as the text needs to show whole; clipped at the cell's
// edge only where it cannot fit at all. Vertically centred in the cell.
void DrawCellText(QPainter* painter, const QRect& cell, const QString& text, const QFont& font,
                  const QColor& colour, bool centred, int indent = 0);

}  // namespace kumoza
