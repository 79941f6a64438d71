#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <tuple>
#include <type_traits>
#include <string>
#include <vector>

#include "core/state/CellTable.h"
#include "core/state/Student.h"

namespace kumoza {

inline constexpr std::int32_t NoStudent = -1;
inline constexpr int SeatOccupantSize = 100;

// The entry list's columns: the attendance number, the seat number drawn,
// the student's name.
inline constexpr int EntryNumberColumn = 0;
inline constexpr int EntrySeatColumn = 1;
inline constexpr int EntryNameColumn = 2;

// One entry of the MoveQueue: the text the desk showed and its SeatOccupant value.
struct MovedName {
  std::string text;
  std::int32_t occupant = NoStudent;
  bool operator==(const MovedName&) const = default;
};

// The class data: what the teacher's commands change and what undo takes
// back, listed here once. Texts are Shift_JIS bytes. A value of it is one
// step's snapshot; AppState adds the choices and the view state.
struct ClassWork {
  ClassWork();  // a fresh start

  std::string title;  // "１年１組　座席表（５月１日～）"
  // The settings page's grid size and desk count.
  int columns = 5;
  int rows = 7;
  int totalDesks = 35;
  CellTable seatGrid{5, 7, {}};
  std::array<std::array<std::int32_t, SeatOccupantSize>, SeatOccupantSize> seatOccupant;  // [column][row]
  // The seat number each desk carries, keyed by (column, row): the number
  // the desk last showed when the chart was assembled or a number was cut
  // from it. A student's name put down on the desk takes this number, also
  // while another name covers it or the desk stands empty; clearing the grid
  // keeps it, as the saved numbering still gives the desk that number.
  std::map<std::pair<int, int>, std::int32_t> deskNumbers;
  // Entry list: 3 columns (EntryNumberColumn, EntrySeatColumn,
  // EntryNameColumn), header row plus one empty row at start.
  CellTable entryList{3, 2, {}};
  std::vector<Student> roster;
  int studentCount = 0;
  // Lines of the duplicate window's memo: one empty line at start.
  std::vector<std::string> duplicateReport{std::string()};
  // Names in hand while they are moved.
  std::deque<MovedName> moveQueue;
  // What the commands allow next.
  bool canShowRoster = false;
  bool canAssemble = false;
  bool canOutput = false;
  bool canCheck = false;
  bool canShowDuplicates = false;
  bool canSaveEntries = false;
  bool canPaste = false;
  bool canChooseRuby = false;
  // Work not yet saved, which quitting asks about before it is lost. The
  // three flags follow the steps back and forth like the rest, but a change
  // of them alone (a save) is no step of its own.
  // Seat numbers were typed or pasted since the number-name file was last
  // saved or loaded.
  bool seatEntriesUnsaved = false;
  // Names were moved on the chart (cut or put down), which changed their
  // seat numbers in the list, since the number-name file was last saved or
  // loaded.
  bool namesMovedUnsaved = false;
  // "座席番号発生" numbered desks since the numbering was last saved or loaded.
  bool numberingUnsaved = false;

  bool operator==(const ClassWork&) const = default;
};

struct AppState;

// The parts of ClassWork one by one, as a snapshot holds them.
namespace work_parts {

// Every part of the class data in the order ClassWork lists them. The
// compiler refuses the binding when a part is added or removed, so that no
// snapshot, comparison or change misses one.
template <typename Work>
auto Tie(Work& work) {
  auto& [p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22, p23] =
      work;
  return std::tie(p1, p2, p3, p4, p5, p6, p7, p8, p9, p10, p11, p12, p13, p14, p15, p16, p17, p18, p19, p20, p21, p22,
                  p23);
}

// A part as a snapshot keeps it: numbers and flags by value, everything
// else read-only and shared with the neighbouring snapshots while it stays
// the same; a table's texts apart from its size.
template <typename T>
struct Kept {
  std::shared_ptr<const T> value;
};
template <typename T>
  requires std::is_arithmetic_v<T>
struct Kept<T> {
  T value{};
};
template <>
struct Kept<CellTable> {
  std::shared_ptr<const decltype(CellTable::cells)> cells;
  int columns = 1;
  int rows = 1;
};

template <typename Tied>
struct KeptTuple;
template <typename... Part>
struct KeptTuple<std::tuple<Part&...>> {
  using type = std::tuple<Kept<Part>...>;
};
using All = typename KeptTuple<decltype(Tie(std::declval<ClassWork&>()))>::type;

}  // namespace work_parts

// One step's snapshot of the class data. A snapshot taken after another one
// shares with it every part that did not change, so that a step costs the
// parts it changed, and telling whether anything changed compares the live
// data with the last snapshot once, copying nothing that stayed.
class WorkSnapshot {
 public:
  // The class data as `work` holds it, every part copied.
  explicit WorkSnapshot(const ClassWork& work);

  // The class data as `work` holds it now: every part equal to this
  // snapshot's (or else to that of `also`) is shared, the others are copied.
  WorkSnapshot Follow(const ClassWork& work, const WorkSnapshot* also = nullptr) const;

  // True when a part other than whether work is unsaved differs from
  // `earlier` (parts shared with it are the same without comparing).
  bool ChangedFrom(const WorkSnapshot& earlier) const;
  // How many of the parts this snapshot shares with `other` rather than
  // holding a copy of its own (numbers and flags count as shared when equal).
  int PartsSharedWith(const WorkSnapshot& other) const;

  // Takes in the grid size of `work` (columns, rows, the desk total and the
  // seat grid's own size) and nothing else.
  void TakeGridSize(const ClassWork& work);

  // The class data the snapshot holds.
  ClassWork Work() const;

 private:
  WorkSnapshot() = default;
  friend void ApplyChange(AppState& state, const WorkSnapshot& from, const WorkSnapshot& to);
  work_parts::All parts;
};

// True when `to` differs from `from` in more than whether work is unsaved.
bool WorkChanged(const ClassWork& from, const ClassWork& to);

// Makes the state go from `from` to `to`: every part that differs between the
// two takes its value in `to`; every other part keeps what it holds now. So
// undoing one step takes back that step's changes and nothing that happened
// outside the steps, such as a new grid size from the settings page. The
// sizes of the two tables count as parts of their own, apart from their
// texts. The current cells of both grids are kept inside the sizes. Parts
// the two snapshots share are passed over without being compared.
void ApplyChange(AppState& state, const WorkSnapshot& from, const WorkSnapshot& to);
void ApplyChange(AppState& state, const ClassWork& from, const ClassWork& to);

}  // namespace kumoza
