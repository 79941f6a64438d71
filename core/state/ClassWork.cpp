/*
 * Takes, compares and restores snapshots of the class data, part by part. Tie lines up the fields
 * of a ClassWork as a tuple of references, ForEachPart walks it and a snapshot's tuple by the same
 * index, and small overloads do the work for each kind of part: numbers by value, other types
 * through a shared read-only copy, tables with their texts apart from their size. Follow builds a
 * new snapshot on an earlier one, and ApplyChange writes back the parts in which two snapshots
 * differ.
 */
#include "core/state/ClassWork.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "core/Messages.h"
#include "core/state/AppState.h"

namespace kumoza {
namespace {

using work_parts::Kept;
using work_parts::Tie;

constexpr std::size_t PartCount = std::tuple_size_v<work_parts::All>;

// Calls `each` with the index of every part, in order.
template <typename Each>
void ForEachPart(Each&& each) {
  // The index travels as an integral_constant, so its value is part of the type and the callback
  // can write std::get<part>.
  [&]<std::size_t... part>(std::index_sequence<part...>) {
    (each(std::integral_constant<std::size_t, part>()), ...);
  }(std::make_index_sequence<PartCount>());
}

// The index of seatEntriesUnsaved among the parts: a change of it alone is no step.
std::size_t UnsavedPart() {
  static const std::size_t index = [] {
    static const ClassWork work;
    const auto tied = Tie(work);
    std::size_t found = PartCount;
    ForEachPart([&](auto part) {
      // The parts have different types, so the field is recognised by its address, compared as an
      // untyped pointer.
      if (static_cast<const void*>(&std::get<part>(tied)) == &work.seatEntriesUnsaved) found = part;
    });
    return found;
  }();
  return index;
}

// What every kind of kept part can do: be made from a live part, tell whether
// it holds the same as a live part or another kept part, and be written
// back into a live part.
template <typename T>
Kept<T> Keep(const T& live) {
  if constexpr (std::is_arithmetic_v<T>) {
    return {live};
  } else {
    return {std::make_shared<const T>(live)};
  }
}
Kept<CellTable> Keep(const CellTable& live) {
  return {std::make_shared<const decltype(CellTable::cells)>(live.cells), live.columns, live.rows};
}

template <typename T>
bool Holds(const Kept<T>& kept, const T& live) {
  if constexpr (std::is_arithmetic_v<T>) {
    return kept.value == live;
  } else {
    return *kept.value == live;
  }
}

template <typename T>
bool Same(const Kept<T>& a, const Kept<T>& b) {
  if constexpr (std::is_arithmetic_v<T>) {
    return a.value == b.value;
  } else {
    // Two parts with the same pointer are equal at once; separate copies have their contents
    // compared.
    return a.value == b.value || *a.value == *b.value;
  }
}
bool Same(const Kept<CellTable>& a, const Kept<CellTable>& b) {
  return a.columns == b.columns && a.rows == b.rows && (a.cells == b.cells || *a.cells == *b.cells);
}

// Numbers and flags count as shared when equal; everything else when it is the same copy.
template <typename T>
bool Shared(const Kept<T>& a, const Kept<T>& b) {
  return a.value == b.value;
}
// The size is left out: a table that was merely resized still counts as shared.
bool Shared(const Kept<CellTable>& a, const Kept<CellTable>& b) { return a.cells == b.cells; }

// The live part as kept: shared with `last` (or else `also`) when it holds the same.
template <typename T>
Kept<T> Follow(const T& live, const Kept<T>& last, const Kept<T>* also) {
  if (Holds(last, live)) return last;
  if (also && Holds(*also, live)) return *also;
  return Keep(live);
}
// The size comes from the live table in every case, so a resize alone copies no texts.
Kept<CellTable> Follow(const CellTable& live, const Kept<CellTable>& last, const Kept<CellTable>* also) {
  Kept<CellTable> kept{nullptr, live.columns, live.rows};
  if (*last.cells == live.cells) {
    kept.cells = last.cells;
  } else if (also && *also->cells == live.cells) {
    kept.cells = also->cells;
  } else {
    kept.cells = std::make_shared<const decltype(CellTable::cells)>(live.cells);
  }
  return kept;
}

// A part that changed between the two snapshots takes its new value.
template <typename T>
void Restore(T& live, const Kept<T>& from, const Kept<T>& to) {
  if (Same(from, to)) return;
  if constexpr (std::is_arithmetic_v<T>) {
    live = to.value;
  } else {
    live = *to.value;
  }
}
// A table's texts and its size follow apart.
void Restore(CellTable& live, const Kept<CellTable>& from, const Kept<CellTable>& to) {
  if (from.cells != to.cells && !(*from.cells == *to.cells)) live.cells = *to.cells;
  // A grid widened from 5 to 6 columns outside the steps stays at 6 when both snapshots say 5.
  if (from.columns != to.columns || from.rows != to.rows) live.Resize(to.columns, to.rows);
}

template <typename T>
void Unpack(T& live, const Kept<T>& kept) {
  if constexpr (std::is_arithmetic_v<T>) {
    live = kept.value;
  } else {
    live = *kept.value;
  }
}
void Unpack(CellTable& live, const Kept<CellTable>& kept) {
  live.cells = *kept.cells;
  live.columns = kept.columns;
  live.rows = kept.rows;
}

}  // namespace

ClassWork::ClassWork() : title(messages::DefaultTitle()) {
  // An entry of 0 would not mean an empty desk, as NoStudent is -1, so the whole table is filled.
  for (auto& column : seatOccupant) column.fill(NoStudent);
  for (int column = 0; column < entryList.columns; ++column) entryList.Set(column, 0, messages::EntryListHeading(column));
}

WorkSnapshot::WorkSnapshot(const ClassWork& work) {
  const auto live = Tie(work);
  ForEachPart([&](auto part) { std::get<part>(parts) = Keep(std::get<part>(live)); });
}

WorkSnapshot WorkSnapshot::Follow(const ClassWork& work, const WorkSnapshot* also) const {
  // Starts with null pointers in its shared parts; the loop below fills them before the snapshot
  // is returned.
  WorkSnapshot next;
  const auto live = Tie(work);
  ForEachPart([&](auto part) {
    // The qualified name is needed, since inside this member a plain Follow would find the member
    // itself.
    std::get<part>(next.parts) =
        kumoza::Follow(std::get<part>(live), std::get<part>(parts), also ? &std::get<part>(also->parts) : nullptr);
  });
  return next;
}

bool WorkSnapshot::ChangedFrom(const WorkSnapshot& earlier) const {
  bool changed = false;
  ForEachPart([&](auto part) {
    if (!changed && part != UnsavedPart()) changed = !Same(std::get<part>(parts), std::get<part>(earlier.parts));
  });
  return changed;
}

int WorkSnapshot::PartsSharedWith(const WorkSnapshot& other) const {
  int shared = 0;
  ForEachPart([&](auto part) { shared += Shared(std::get<part>(parts), std::get<part>(other.parts)) ? 1 : 0; });
  return shared;
}

void WorkSnapshot::TakeGridSize(const ClassWork& work) {
  const auto live = Tie(work);
  ForEachPart([&](auto part) {
    const auto& value = std::get<part>(live);
    auto& kept = std::get<part>(parts);
    using Part = std::decay_t<decltype(value)>;
    const void* address = &value;
    if constexpr (std::is_same_v<Part, int>) {
      // studentCount is an int as well, so the type alone does not pick out the grid size; the
      // address does.
      if (address == &work.columns || address == &work.rows || address == &work.totalDesks) kept.value = value;
    } else if constexpr (std::is_same_v<Part, CellTable>) {
      if (address == &work.seatGrid) {
        kept.columns = value.columns;
        kept.rows = value.rows;
      }
    }
  });
}

ClassWork WorkSnapshot::Work() const {
  ClassWork work;
  // The tuple holds references into work, so unpacking into it fills the object that is returned.
  auto live = Tie(work);
  ForEachPart([&](auto part) { Unpack(std::get<part>(live), std::get<part>(parts)); });
  return work;
}

bool WorkChanged(const ClassWork& from, const ClassWork& to) {
  const auto was = Tie(from);
  const auto will = Tie(to);
  bool changed = false;
  ForEachPart([&](auto part) {
    if (!changed && part != UnsavedPart()) changed = !(std::get<part>(was) == std::get<part>(will));
  });
  return changed;
}

void ApplyChange(AppState& state, const WorkSnapshot& from, const WorkSnapshot& to) {
  auto live = Tie(static_cast<ClassWork&>(state));
  ForEachPart([&](auto part) { Restore(std::get<part>(live), std::get<part>(from.parts), std::get<part>(to.parts)); });
  state.seatCurrentColumn = std::clamp(state.seatCurrentColumn, 0, state.seatGrid.columns - 1);
  state.seatCurrentRow = std::clamp(state.seatCurrentRow, 0, state.seatGrid.rows - 1);
  // Row 0 holds the headings, so the lowest current row is 1. With the headings alone, rows - 1 is
  // 0, and the inner max lifts the upper bound to 1, because std::clamp needs a range that is not
  // reversed.
  state.entryCurrentRow = std::clamp(state.entryCurrentRow, 1, std::max(1, state.entryList.rows - 1));
}

void ApplyChange(AppState& state, const ClassWork& from, const ClassWork& to) {
  // Both snapshots are full copies that share nothing, so their texts and lists are compared by
  // content.
  ApplyChange(state, WorkSnapshot(from), WorkSnapshot(to));
}

}  // namespace kumoza
