#include "core/state/ClassWork.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/Messages.h"
#include "core/state/AppState.h"

namespace kumoza {
namespace {

// Every part of the class data in the order ClassWork lists them. The
// compiler refuses the binding when a part is added or removed, so that
// ApplyChange never misses one.
template <typename Work>
auto Parts(Work& work) {
  auto& [p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20] = work;
  return std::tie(p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20);
}

// A part that changed between the two snapshots takes its new value.
template <typename T>
void Follow(T& part, const T& from, const T& to) {
  if (!(from == to)) part = to;
}

// A table's texts and its size follow apart.
void Follow(CellTable& table, const CellTable& from, const CellTable& to) {
  Follow(table.cells, from.cells, to.cells);
  if (from.columns != to.columns || from.rows != to.rows) table.Resize(to.columns, to.rows);
}

}  // namespace

ClassWork::ClassWork() : title(messages::DefaultTitle()) {
  for (auto& column : seatOccupant) column.fill(NoStudent);
  for (int column = 0; column < entryList.columns; ++column) entryList.Set(column, 0, messages::EntryListHeading(column));
}

bool WorkChanged(const ClassWork& from, const ClassWork& to) {
  if (from.seatEntriesUnsaved == to.seatEntriesUnsaved) return !(from == to);
  ClassWork same = to;
  same.seatEntriesUnsaved = from.seatEntriesUnsaved;
  return !(from == same);
}

void ApplyChange(AppState& state, const ClassWork& from, const ClassWork& to) {
  auto now = Parts(static_cast<ClassWork&>(state));
  const auto was = Parts(from);
  const auto will = Parts(to);
  [&]<std::size_t... part>(std::index_sequence<part...>) {
    (Follow(std::get<part>(now), std::get<part>(was), std::get<part>(will)), ...);
  }(std::make_index_sequence<std::tuple_size_v<decltype(now)>>());
  state.seatCurrentColumn = std::clamp(state.seatCurrentColumn, 0, state.seatGrid.columns - 1);
  state.seatCurrentRow = std::clamp(state.seatCurrentRow, 0, state.seatGrid.rows - 1);
  state.entryCurrentRow = std::clamp(state.entryCurrentRow, 1, std::max(1, state.entryList.rows - 1));
}

}  // namespace kumoza
