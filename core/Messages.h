#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Every text the core shows a teacher, each named after when it is shown.
// They are UTF-8 for the Platform's dialogs; the few that go into the class
// data are Shift_JIS bytes and say so.

namespace kumoza {

struct ClassListImport;
struct FileNotSaved;
struct ImportProblem;
struct NumberProblem;

namespace messages {

// ---- Class data at a fresh start (Shift_JIS) ----
std::string DefaultTitle();
// The entry list's heading cell of a column: 0 number, 1 seat, 2 name.
std::string EntryListHeading(int column);
// The first line of the duplicate window's memo.
std::string DuplicateListHeading();

// ---- File dialogs: "label|pattern|…" ----
std::string RosterFilter();
std::string ImportedRosterFilter();
std::string NumberNameFilter();
std::string SeatNumberFilter();

// ---- Opening, reading and writing files ----
// The "オープンエラー" box.
std::string FileDoesNotOpen(const std::string& bareName);
// A line too long ended the reading.
std::string LineTooLong(const std::string& bareName, int lineNumber);
// Output files a save could not write, one path a line.
std::string FilesNotWritten(const std::vector<std::string>& paths);
// Output files a save could not write, one a line: its path, then why.
std::string FilesNotWrittenAndWhy(const std::vector<FileNotSaved>& files);
// A file with NUL bytes was chosen.
std::string FileIsNotText(const std::string& bareName);
// A UTF-8 file holds a character Shift_JIS has not.
std::string CharacterNotInShiftJis(const std::string& bareName, int lineNumber, const std::string& character);
// A file starting with the UTF-8 mark holds bytes UTF-8 has not.
std::string InvalidUtf8(const std::string& bareName, int lineNumber);
// A class list over 16 MB was chosen.
std::string ClassListTooLarge(const std::string& bareName);

// ---- Roster and attendance numbers ----
std::string RosterHasNoStudents(const std::string& bareName);
// "生徒氏名表示" dropped seat numbers of students the roster has not.
std::string SeatNumbersOfUnknownStudentsLeftOut(int count);
// "3 行目: 出席番号がありません"
std::string AttendanceNumberProblem(const NumberProblem& problem);
// A roster was read although its attendance numbers have problems; empty
// when there are none.
std::string AttendanceNumbersInFileHaveProblems(const std::string& bareName,
                                                const std::vector<NumberProblem>& problems);

// ---- Desks for the students ----
// More students than desks in the grid: "生徒 36 人に机 35 個：…".
std::string DesksTooFew(long long students, long long desks);
// Fewer desks left to the lottery than students, once the `reserved` desks
// (500 and more) are set aside.
std::string LotteryDesksTooFew(long long students, long long lotteryDesks, long long reserved);

// ---- Entry list ----
// "空白セルあり" before a save, with where: cells as (column, row).
std::string ListHasEmptyCells(const std::vector<std::pair<int, int>>& cells);
// A clipboard line (counted from 1) that cannot be pasted: nothing was.
std::string ClipboardLineHasComma(int lineNumber, const std::string& line);
std::string ClipboardLineHasCharacterNotInShiftJis(int lineNumber, const std::string& line,
                                                   const std::string& character);
// More clipboard lines than list rows below the current one.
std::string ClipboardLongerThanList(std::size_t lines, std::size_t leftOut);
// The question before typed seat numbers would be lost.
std::string SeatEntriesNotSaved();
// The same when names moved on the chart changed seat numbers of the list
// (and `alsoTyped`: numbers were typed as well).
std::string MovedSeatsNotSaved(bool alsoTyped);

// ---- Seat check ----
// A list row named by its place: "3 行目".
std::string ListRow(int row);
// "出席番号 3、7、12、15、20 ほか 2 人": the first labels, the rest counted.
std::string AttendanceNumbers(const std::vector<std::string>& labels);
std::string SeatNumbersNotAllFilled();
std::string NotASeatNumber(int row, const std::string& label, const std::string& text);
std::string SeatNumbersRepeated();

// ---- Seating chart ----
// A student as the messages name one: "3番　山田 太郎".
std::string NumberedName(const std::string& number, const std::string& fullName);
// A student "座席表作成" left without a desk.
struct UnseatedStudent {
  std::string label;  // NumberedName
  std::string seat;   // the drawn seat number, empty when none
  // The student seated at that number's desk; nothing when no desk has it.
  std::optional<std::string> seatedThere;
};
// After "座席表作成": the students left out (the first of them named) and the
// numbered desks nobody sits at; empty when there are none.
std::string StudentsAndDesksLeftOver(const std::vector<UnseatedStudent>& named, std::size_t moreStudents,
                                     const std::vector<int>& emptyDesks);

// A student's name put down on a desk that carries no seat number: the name stays in hand.
std::string DeskHasNoSeatNumber();
// Quitting while students' names wait to be put down; `names` holds one line
// per student, each begun with a full-width space.
std::string QuitWithNamesInHand(const std::string& names);
// Quitting or loading a seat-number file after "座席番号発生" with the
// numbering not saved.
std::string NumberingNotSaved();

// ---- Class-list import ----
// "3 行目: 「,」（半角のカンマ）は名簿に書けません"
std::string ImportRowProblem(const ImportProblem& problem);
// The foot of the import window: how many students, and every problem and note.
std::string ImportSummary(const ClassListImport& import);

}  // namespace messages
}  // namespace kumoza
