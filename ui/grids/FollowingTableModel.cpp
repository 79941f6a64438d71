/*
 * Keeps a view in step with a table of the state by comparing the table's bytes with a copy of
 * what was last announced. StartFollowing fills that copy, Follow updates it and emits signals for
 * the differences, and Told enters an edit the model announces itself. The copy is indexed by
 * table row, header included, whereas model indexes count from firstRow. ShownTexts is a separate
 * cache that decodes bytes for display.
 */
#include "ui/grids/FollowingTableModel.h"

#include <algorithm>

#include "core/state/CellTable.h"
#include "ui/Text.h"

namespace kumoza {

// Storage grows to the cell asked for. The returned reference points into the cache, so a later
// call that grows the same row or decodes the same cell anew can invalidate or change it.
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

// Rows and columns come and go at the end: going from 5 rows to 3 removes rows 3 and 4. The counts
// change between the begin and end calls, as Qt requires, since rowCount and columnCount return
// them.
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
}

std::string& FollowingTableModel::Announced(int column, int row) {
  if (announced.size() <= static_cast<std::size_t>(row)) announced.resize(static_cast<std::size_t>(row) + 1);
  std::vector<std::string>& cells = announced[static_cast<std::size_t>(row)];
  if (cells.size() <= static_cast<std::size_t>(column)) cells.resize(static_cast<std::size_t>(column) + 1);
  return cells[static_cast<std::size_t>(column)];
}

// Emits no signals, so it belongs before a view is attached.
void FollowingTableModel::StartFollowing(const CellTable& table, int headerRows) {
  firstRow = headerRows;
  shownColumns = table.columns;
  shownRows = std::max(0, table.rows - firstRow);
  announced.clear();
  for (int row = 0; row < table.rows; ++row) {
    for (int column = 0; column < table.columns; ++column) Announced(column, row) = table.At(column, row);
  }
}

void FollowingTableModel::Told(int column, int row, const std::string& bytes) {
  if (column >= 0 && row >= 0) Announced(column, row) = bytes;
}

void FollowingTableModel::Follow(const CellTable& table) {
  const int columns = table.columns, rows = std::max(0, table.rows - firstRow);
  // Compared before FollowSize overwrites the shown counts; the resizing in turn comes before the
  // dataChanged signals, whose indexes must lie within the new size.
  const bool resized = columns != shownColumns || rows != shownRows;
  FollowSize(columns, rows);
  // The header sections whose text changed, first to last.
  int firstSection = -1, lastSection = -1;
  for (int row = 0; row < firstRow; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::string& bytes = table.At(column, row);
      std::string& told = Announced(column, row);
      if (told == bytes) continue;
      told = bytes;
      if (firstSection < 0) firstSection = column;
      lastSection = column;
    }
  }
  if (firstSection >= 0) emit headerDataChanged(Qt::Horizontal, firstSection, lastSection);
  // The cells whose text changed: a few are repainted one by one, more as
  // the rectangle around them.
  constexpr std::size_t OneByOne = 8;
  std::vector<QModelIndex> changed;
  int top = rows, left = columns, bottom = -1, right = -1;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::string& bytes = table.At(column, row + firstRow);
      std::string& told = Announced(column, row + firstRow);
      if (told == bytes) continue;
      told = bytes;
      // Keeps at most 9 indexes, the ninth only showing that the limit of 8 is passed: with 12
      // changed cells, 9 are kept and the rectangle is announced.
      if (changed.size() <= OneByOne) changed.push_back(index(row, column));
      top = std::min(top, row), bottom = std::max(bottom, row);
      left = std::min(left, column), right = std::max(right, column);
    }
  }
  if (resized && rows > 0 && columns > 0) {
    // The view lays its cells out anew: every cell is shown again.
    emit dataChanged(index(0, 0), index(rows - 1, columns - 1));
  } else if (changed.size() <= OneByOne) {
    for (const QModelIndex& cell : changed) emit dataChanged(cell, cell);
  } else {
    emit dataChanged(index(top, left), index(bottom, right));
  }
}

}  // namespace kumoza
