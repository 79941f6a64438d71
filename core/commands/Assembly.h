#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kumoza {

struct AppState;
class Platform;

// The roster index of the student at a desk, or NoStudent. An entry that
// names no student of the current roster (it was taken from an earlier
// roster, or lies at or beyond studentCount) counts as NoStudent.
std::int32_t SeatedStudent(const AppState& state, int column, int row);
// The same rule for a roster index kept elsewhere (the move queue).
std::int32_t UsableStudent(const AppState& state, std::int32_t index);

// Who an assembly left out: students sitting at no desk of the grid, in
// roster order, and the seat numbers of desks that got nobody, ascending.
// Reserved desks (500 and more) are meant to stay empty and are not counted.
struct UnseatedReport {
  std::vector<int> students;
  std::vector<std::int32_t> emptyDesks;
  bool Empty() const { return students.empty() && emptyDesks.empty(); }
};

// "座席表作成": every desk whose number a student drew shows that student's
// name and records the student in SeatOccupant; desks are visited row by row.
// The desks outside the current size are forgotten first
// (ForgetDesksOutsideGrid).
UnseatedReport AssembleChart(AppState& state);
// The same, and then one simple message naming the students not seated and
// the numbered desks left empty; nothing is said when everybody is seated.
void AssembleChart(AppState& state, Platform& platform);
// The text of that message (UTF-8).
std::string UnseatedText(const AppState& state, const UnseatedReport& report);

// "3番　山田　太郎" for roster record `index` (UTF-8), as messages name a student.
std::string StudentLabel(const AppState& state, int index);

// Moving names keeps the list and the roster with the chart: a student's
// seat number is always the number of the desk the student's name sits at,
// so that the number-name file and a later assembly give the chart shown.

// Gives student `index` the seat number `seat` (empty: none) in the roster
// and in the list row that shows the student (row index + 1, under the
// student's attendance number); a list cell that changes is unsaved work.
void SetSeatOfStudent(AppState& state, std::int32_t index, std::string seat);

// Ctrl + click on the current desk: its text and student go to the back of
// the MoveQueue and the desk becomes empty. A student taken off the chart
// sits at no desk: the student's seat number is emptied until the name is
// put down again.
void CutName(AppState& state);

// What a click on a desk did with the queued names.
enum class PasteOutcome { Nothing, Pasted, DeskHasNoNumber };
// Click on the current desk: an empty desk takes the oldest queued name. A
// student put down takes the desk's seat number (see deskNumbers); any other
// student who held that number and sits at no desk loses it. A desk that
// carries no seat number (or none above 0) takes no student's name: the name
// stays in hand.
PasteOutcome PasteName(AppState& state);
// The same, and a refused name is told.
void PasteName(AppState& state, Platform& platform);

// The students whose names wait in the MoveQueue, in the order they were cut.
std::vector<int> StudentsInHand(const AppState& state);
// Quitting with students' names in hand asks whether they may be lost; true
// when the command may go on.
bool MayLeaveNamesInHand(const AppState& state, Platform& platform);

// The 100 ms timer: while names wait, the teacher's-desk panel alternates
// between red and navy.
void QueueIndicatorTick(AppState& state);
// The mouse over either grid: blue when no name waits, red otherwise.
void QueueIndicatorMouseMove(AppState& state);

}  // namespace kumoza
