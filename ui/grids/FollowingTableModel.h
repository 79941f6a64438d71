#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

namespace kumoza {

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

}  // namespace kumoza
