#include "core/formats/SeatNumberFile.h"

#include <algorithm>
#include <set>
#include <utility>

#include "core/formats/TextFile.h"
#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"

namespace kumoza {
namespace {

// A size from a file: the settings page offers 1..12 only, and SeatOccupant
// has no room for desks beyond that range anyway.
int ClampedSize(std::int32_t value) { return std::clamp<std::int32_t>(value, MinGridSize, MaxGridSize); }

void ApplySize(AppState& state) {
  state.seatGrid.Resize(state.columns, state.rows);
  state.totalDesks = state.columns * state.rows;
}

}  // namespace

std::string SeatNumberFileText(const AppState& state) {
  const CellTable& grid = state.seatGrid;
  LineRecordWriter out(Cp932Literal(u8"座席番号データ～『クモザ』の読み込み用"));
  out.Line("D,", state.title);
  out.Line("C,", DecimalText(grid.columns));
  out.Line("R,", DecimalText(grid.rows));
  for (int r = 0; r < grid.rows; ++r) {
    std::string line = "$,";
    for (int c = 0; c < grid.columns; ++c) {
      line += DecimalText(WholeNumberOrMinusOne(grid.At(c, r)));
      line += ',';  // every value, the last one too, is followed by a comma
    }
    out.Line(line);
  }
  return out.Text();
}

bool WriteSeatNumberFile(const AppState& state, const std::string& path) {
  return SaveWholeFile(path, SeatNumberFileText(state));
}

ReadReport ReadSeatNumberFile(AppState& state, const std::string& path, const std::string& bareName) {
  LineRecordReader reader(path, bareName);
  LineRecord record;
  int dataRow = 0;
  bool numberingRead = false;  // a size or a row of desks was applied
  std::set<std::pair<int, int>> loadedDesks;
  while (reader.Next("DCR$", record)) {
    switch (record.kind) {
      case 'D': {
        // The title is the rest of the line after the first comma, exactly as
        // written: a title may itself hold commas.
        auto comma = record.line.find(',');
        if (comma != std::string_view::npos && comma + 1 < record.line.size()) {
          state.title = std::string(record.line.substr(comma + 1));
        }
        break;
      }
      case 'C':
        state.columns = ClampedSize(LenientFieldNumber(record.Field(1)));
        ApplySize(state);
        numberingRead = true;
        break;
      case 'R':
        state.rows = ClampedSize(LenientFieldNumber(record.Field(1)));
        ApplySize(state);
        numberingRead = true;
        break;
      case '$':
        // Values beyond the current size are kept as hidden cells. A desk
        // that takes a number from the file seats nobody.
        for (std::size_t k = 1; k < record.fields.size(); ++k) {
          const int column = static_cast<int>(k - 1);
          state.seatGrid.Set(column, dataRow, record.fields[k]);
          state.SetOccupant(column, dataRow, NoStudent);
          loadedDesks.insert({column, dataRow});
        }
        ++dataRow;
        numberingRead = true;
        break;
    }
  }
  // The file's numbering replaces the old one: desks outside its size keep
  // nothing of before, only what the file itself put there, so that growing
  // the grid again brings back no old number or student.
  if (numberingRead) {
    decltype(CellTable::cells) fromFile;
    for (const auto& desk : loadedDesks) {
      if (auto text = state.seatGrid.cells.find(desk); text != state.seatGrid.cells.end()) fromFile.insert(*text);
    }
    ForgetDesksOutsideGrid(state);
    state.seatGrid.cells.merge(fromFile);  // the file's own desks outside the size stay
  }
  return ReadReport{reader.TooLongLine()};
}

}  // namespace kumoza
