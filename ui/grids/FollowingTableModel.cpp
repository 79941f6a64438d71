#include "ui/grids/FollowingTableModel.h"

namespace kumoza {

void FollowingTableModel::FollowSize(int columns, int rows) {
  if (columns > shownColumns) {
    beginInsertColumns({}, shownColumns, columns - 1);
    shownColumns = columns;
    endInsertColumns();
  } else if (columns < shownColumns) {
    beginRemoveColumns({}, columns, shownColumns - 1);
    shownColumns = columns;
    endRemoveColumns();
  }
  if (rows > shownRows) {
    beginInsertRows({}, shownRows, rows - 1);
    shownRows = rows;
    endInsertRows();
  } else if (rows < shownRows) {
    beginRemoveRows({}, rows, shownRows - 1);
    shownRows = rows;
    endRemoveRows();
  }
  if (shownColumns > 0) emit headerDataChanged(Qt::Horizontal, 0, shownColumns - 1);
  if (shownRows > 0 && shownColumns > 0) emit dataChanged(index(0, 0), index(shownRows - 1, shownColumns - 1));
}

}  // namespace kumoza
