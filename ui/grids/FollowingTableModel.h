#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

namespace kumoza {

struct CellTable;

// The texts of a table's cells decoded for display, each kept with the bytes
// it was decoded from: a cell is decoded again only when its bytes changed,
// so that painting the same cells again decodes nothing.
class ShownTexts {
 public:
  // The text of the cell (`column`, `row`) whose bytes are `bytes`.
  const QString& At(int column, int row, const std::string& bytes) const;

 private:
  struct Cell {
    std::string bytes;
    QString text;
    bool decoded = false;
  };
  mutable std::vector<std::vector<Cell>> rows;  // [row][column]
};

// A table model that follows a table of the state. Growing and shrinking go
// row by row and column by column, so that the view keeps the widths and
// heights of the rows and columns that stay; of the cells that stay, only
// those whose bytes changed since the view was last told are announced, so
// that the view repaints what changed and nothing else.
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
  // Starts following `table`, whose row `firstRow` is the view's first row;
  // rows above it are the horizontal header (none or one). Size and texts
  // are taken as the view will show them first.
  void StartFollowing(const CellTable& table, int firstRow);
  // Takes the table's size and tells the view which cells (and header
  // sections) changed since the last call.
  void Follow(const CellTable& table);
  // The view shows `bytes` in the table's cell (`column`, `row`) already (an
  // edit the model announced itself).
  void Told(int column, int row, const std::string& bytes);
  int shownColumns = 0;
  int shownRows = 0;

 private:
  // Takes the new size, row by row and column by column.
  void FollowSize(int columns, int rows);
  // The bytes last announced for the table's cell (`column`, `row`).
  std::string& Announced(int column, int row);
  int firstRow = 0;
  std::vector<std::vector<std::string>> announced;  // [table row][column]
};

}  // namespace kumoza
