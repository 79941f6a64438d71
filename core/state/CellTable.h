#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace kumoza {

// A table of text cells with a current size. Texts are kept for every cell
// ever written, also outside the current size: a cell hidden by shrinking the
// table shows its old text again when the table grows back.
struct CellTable {
  int columns = 1;
  int rows = 1;
  std::map<std::pair<int, int>, std::string> cells;  // keyed by (column, row)

  // The text of a cell; a cell never written reads as the empty text.
  const std::string& At(int column, int row) const {
    static const std::string empty;
    auto it = cells.find({column, row});
    return it == cells.end() ? empty : it->second;
  }
  void Set(int column, int row, std::string text) {
    if (text.empty()) {
      cells.erase({column, row});
    } else {
      cells[{column, row}] = std::move(text);
    }
  }
  bool operator==(const CellTable&) const = default;
  // A requested size below 1 becomes 1.
  void Resize(int newColumns, int newRows) {
    columns = newColumns < 1 ? 1 : newColumns;
    rows = newRows < 1 ? 1 : newRows;
  }
};

}  // namespace kumoza
