#pragma once

#include <QTableView>

class QColor;
class QHelpEvent;
class QStyleOptionViewItem;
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

// A cell's text as the cell delegates of both grids draw it: `indent` pixels
// in from the left, or centred when `centred`, and moved left as far as the
// text needs to show whole. A text whose glyphs cannot fit the cell at all
// shows its beginning with an ellipsis where it is cut, the whole text then
// in the cell's tooltip (CellToolTip). Vertically centred in the cell.
void DrawCellText(QPainter* painter, const QRect& cell, const QString& text, const QFont& font,
                  const QColor& colour, bool centred, int indent = 0);

// Whether the glyphs of `text` fit into `cell` whole.
bool CellTextFits(const QRect& cell, const QString& text, const QFont& font);

// The hint a cell gives when the pointer rests on it: the model's own, with
// the cell's whole text before it when the cell shows it cut and the model's
// hint does not hold it. Empty: the view's own hint.
QString CellToolTip(const QRect& cell, const QString& text, const QFont& font, const QString& modelHint);
// Shows that hint for the cell at `index` (the cell delegates' help event);
// false when the view's own hint is to show.
bool ShowCellToolTip(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                     const QModelIndex& index);

}  // namespace kumoza
