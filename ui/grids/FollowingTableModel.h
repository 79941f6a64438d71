#pragma once

#include <QAbstractTableModel>
#include <QString>

namespace kumoza {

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
