#include "core/commands/SeatNumberFile.h"

#include <algorithm>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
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
        break;
      case 'R':
        state.rows = ClampedSize(LenientFieldNumber(record.Field(1)));
        ApplySize(state);
        break;
      case '$':
        // Values beyond the current size are kept as hidden cells.
        for (std::size_t k = 1; k < record.fields.size(); ++k) {
          state.seatGrid.Set(static_cast<int>(k - 1), dataRow, record.fields[k]);
        }
        ++dataRow;
        break;
    }
  }
  return ReadReport{reader.TooLongLine()};
}

void LoadSeatNumbers(AppState& state, Platform& platform) {
  FileDialogSpec dialog{messages::SeatNumberFilter(), "zbn", "", false};
  const bool read = OpenWithRetry(state, platform, dialog, [&](const std::string& path, const std::string& bareName) {
    return ReadSeatNumberFile(state, path, bareName);
  });
  if (read) state.numberingUnsaved = false;  // the numbering on the grid is the file's
}

}  // namespace kumoza
