#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QWidget>

namespace kumoza {

struct AppState;

// Texts of the refusals of an edit (UTF-8 for the platform's message box).
// A typed character that CP932 cannot hold: names the first such character.
QString UnmappableCharacterText(const QString& typed);
// A comma typed into the entry list.
QString CommaInEntryListText();
// The first character of a text that CP932 cannot hold, or an empty text.
QString FirstUnmappableCharacter(const QString& text);

// A table model whose size follows a table of the state. Growing and
// shrinking go row by row and column by column, so that the view keeps the
// widths and heights of the rows and columns that stay.
class FollowingTableModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  using QAbstractTableModel::QAbstractTableModel;
  int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownRows; }
  int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : shownColumns; }

 signals:
  // An edit was refused; the text says why. The cell keeps its old text.
  void Refused(const QString& message);
  // The user changed a cell's text.
  void Edited();

 protected:
  // Takes the new size, then tells the view that every text may have changed.
  void FollowSize(int columns, int rows);
  int shownColumns = 0;
  int shownRows = 0;
};

// The seat grid as the view sees it: one cell per desk of the current size.
// Texts are decoded for display; an edit is encoded back only when the user
// changed the text, so bytes that are not valid Shift_JIS survive a look.
class SeatGridModel : public FollowingTableModel {
  Q_OBJECT

 public:
  explicit SeatGridModel(AppState& state, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Follows the state: its size, then its texts.
  void Refresh();

 private:
  AppState& state;
};

// The entry list as the view sees it: the header row of the list is the
// view's header, so it stays in place while the list scrolls; view row k is
// list row k + 1. Column 0 (attendance numbers) is fixed and cannot be edited.
class EntryListModel : public FollowingTableModel {
  Q_OBJECT

 public:
  explicit EntryListModel(AppState& state, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  void Refresh();

 private:
  AppState& state;
};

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

// A cell's text as the grids draw it: whole, never shortened; `indent`
// pixels in from the left, or centred when `centred`, and moved left as far
// as the text needs to show whole; clipped at the cell's edge only where it
// cannot fit at all. Vertically centred in the cell.
void DrawCellText(QPainter* painter, const QRect& cell, const QString& text, const QFont& font,
                  const QColor& colour, bool centred, int indent = 0);

// The seat grid's table: grey cells with yellow centred text, no highlight,
// a dotted frame on the current desk while the grid has the focus; a column
// border can be dragged in the cells themselves.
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

class SeatCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

// The entry list's table: money-green cells, a fixed first column, scrolling
// up and down only. While the list has no focus its current cell looks like
// any other cell.
class EntryListView : public CellGridView {
  Q_OBJECT

 public:
  explicit EntryListView(QWidget* parent = nullptr);

 protected:
  bool viewportEvent(QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

class EntryCellDelegate : public QStyledItemDelegate {
 public:
  EntryCellDelegate(EntryListView* view) : QStyledItemDelegate(view), view(view) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  EntryListView* view;
};

// The desk-layout preview of the settings page: columns × rows grey cells of
// 20 × 10 pixels with 1-pixel lines on fuchsia; what does not fit is cut off.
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
