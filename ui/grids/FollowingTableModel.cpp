#include "ui/grids/FollowingTableModel.h"

#include "ui/Text.h"

namespace kumoza {

const QString& ShownTexts::At(int column, int row, const std::string& bytes) const {
  if (column < 0 || row < 0) {
    static const QString none;
    return none;
  }
  if (rows.size() <= static_cast<std::size_t>(row)) rows.resize(static_cast<std::size_t>(row) + 1);
  std::vector<Cell>& cells = rows[static_cast<std::size_t>(row)];
  if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
  Cell& cell = cells[static_cast<std::size_t>(column)];
  if (!cell.decoded || cell.bytes != bytes) {
    cell.text = FromSjis(bytes);
    cell.bytes = bytes;
    cell.decoded = true;
  }
  return cell.text;
}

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
