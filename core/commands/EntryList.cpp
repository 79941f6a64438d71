#include "core/commands/EntryList.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/AttendanceNumbers.h"
#include "core/commands/DialogSteps.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "core/text/WholeNumber.h"

namespace kumoza {
namespace {

// The three columns of the list.
constexpr int NumberColumn = 0;
constexpr int SeatColumn = 1;
constexpr int NameColumn = 2;

FileDialogSpec NumberNameDialog(bool forSaving) {
  return {messages::NumberNameFilter(), "csv", "BanName.csv", forSaving};
}

// The roster records of each attendance number, in roster order: every row
// looks its students up here instead of going through the whole roster.
using StudentsByNumber = std::unordered_map<std::string_view, std::vector<const Student*>>;

StudentsByNumber IndexByNumber(const std::vector<Student>& roster) {
  StudentsByNumber index;
  index.reserve(roster.size());
  for (const Student& student : roster) index[student.number].push_back(&student);
  return index;
}

// What a row's name field carries. In surname-only mode the list shows
// surnames, but the file keeps the full name of the row's student so that a
// later load still has it for the chart without ruby.
const std::string& NameFieldOf(const AppState& state, int row, const Student* student) {
  const std::string& cell = state.entryList.At(NameColumn, row);
  if (state.namingMode != NamingMode::SurnameOnly || !student) return cell;
  return student->fullName;
}

// The lines of a text: CR LF, a lone LF and a lone CR each end a line; a last
// line without a line end counts when it holds something. CR and LF never
// occur inside a multi-byte character, so splitting at them splits none.
std::vector<std::string> TextLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string pending;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(std::move(pending));
      pending.clear();
    } else {
      pending += c;
    }
  }
  if (!pending.empty()) lines.push_back(std::move(pending));
  return lines;
}

}  // namespace

std::string NumberNameFileText(const AppState& state) {
  const CellTable& list = state.entryList;
  LineRecordWriter out(Cp932Literal(u8"番号・氏名データ～『クモザ』の読み込み用"));
  out.Line("C,", DecimalText(list.columns));
  out.Line("R,", DecimalText(list.rows));
  std::string header = "%,";
  for (int column = 0; column < list.columns; ++column) header += list.At(column, 0) + ",";
  out.Line(header);
  // Row r shows one student: the k-th row with a number is the k-th roster
  // record with that number, so that students who share a number each keep
  // their own names.
  const StudentsByNumber byNumber = IndexByNumber(state.roster);
  std::unordered_map<std::string_view, std::size_t> rowsSoFar;
  std::string record;
  for (int row = 1; row < list.rows; ++row) {
    const std::string& number = list.At(NumberColumn, row);
    const Student* student = nullptr;
    if (auto found = byNumber.find(number); found != byNumber.end()) {
      std::size_t k = rowsSoFar[number]++;
      if (k < found->second.size()) student = found->second[k];
    }
    record = "$,";
    for (int column = 0; column < list.columns; ++column) {
      record += column == NameColumn ? NameFieldOf(state, row, student) : list.At(column, row);
      record += ",";
    }
    if (student) {
      record.append(student->surname).append(",").append(student->givenName).append(",");
      record.append(student->kanaSurname).append(",").append(student->kanaGivenName);
    }
    out.Line(record);
  }
  return out.Text();
}

bool WriteNumberNameFile(const AppState& state, const std::string& path) {
  return SaveWholeFile(path, NumberNameFileText(state));
}

ReadReport ReadNumberNameFile(AppState& state, const std::string& path, const std::string& bareName) {
  // Opening first: a file that cannot be opened changes nothing.
  LineRecordReader reader(path, bareName);
  const NamingMode naming = state.namingMode;
  state.roster.clear();
  int row = 1;
  LineRecord record;
  std::vector<NumberAt> numbers;
  while (reader.Next("CR$", record)) {
    switch (record.kind) {
      case 'C':
        if (record.fields.size() > 1) {
          state.entryList.Resize(std::clamp(LenientFieldNumber(record.Field(1)), 1, MaxEntryColumns),
                                 state.entryList.rows);
        }
        break;
      case 'R':
        if (record.fields.size() > 1) {
          int rows = std::clamp(LenientFieldNumber(record.Field(1)), 1, MaxEntryRows);
          state.entryList.Resize(state.entryList.columns, rows);
          state.studentCount = rows;
        }
        // The header row is not a student.
        state.studentCount = std::max(0, state.studentCount - 1);
        break;
      case '$': {
        // Every record starts from an empty student: a field the record does
        // not reach is empty, never the previous student's.
        Student student;
        student.number = record.Field(1);
        student.seat = record.Field(2);
        student.fullName = record.Field(3);
        student.surname = record.Field(4);
        student.givenName = record.Field(5);
        student.kanaSurname = record.Field(6);
        student.kanaGivenName = record.Field(7);
        state.entryList.Set(NumberColumn, row, student.number);
        state.entryList.Set(SeatColumn, row, student.seat);
        state.entryList.Set(NameColumn, row, naming == NamingMode::FullName ? student.fullName : student.surname);
        numbers.push_back({record.lineNumber, DecodeCp932(student.number)});
        state.roster.push_back(std::move(student));
        ++row;
        break;
      }
    }
  }
  ReadReport report;
  report.tooLongLine = reader.TooLongLine();
  report.numberProblems = FindNumberProblems(numbers);
  report.warning = messages::AttendanceNumbersInFileHaveProblems(bareName, report.numberProblems);
  return report;
}

bool SaveNumberNames(AppState& state, Platform& platform) {
  // A list saved on one day and finished on the next keeps its empty seat
  // cells; every other cell, numbers and names included, must be filled.
  const CellTable& list = state.entryList;
  std::vector<std::pair<int, int>> emptyCells;  // (column, row)
  for (int row = 0; row < list.rows; ++row) {
    for (int column = 0; column < list.columns; ++column) {
      if (row > 0 && column == SeatColumn) continue;
      if (list.At(column, row).empty()) emptyCells.emplace_back(column, row);
    }
  }
  if (!emptyCells.empty()) {
    platform.ShowMessage(messages::ListHasEmptyCells(emptyCells));
    return false;
  }
  auto path = ChooseSavePath(state, platform, NumberNameDialog(true));
  if (!path) return false;
  if (!WriteNumberNameFile(state, *path)) {
    platform.ShowMessage(messages::FilesNotWritten({*path}));
    return false;
  }
  state.seatEntriesUnsaved = false;
  state.namesMovedUnsaved = false;
  return true;
}

void LoadNumberNames(AppState& state, Platform& platform) {
  if (!MayLeaveSeatEntries(state, platform)) return;
  bool read = OpenWithRetry(state, platform, NumberNameDialog(false),
                            [&](const std::string& path, const std::string& bareName) {
                              return ReadNumberNameFile(state, path, bareName);
                            });
  if (!read) return;
  // A list resumed from a file is worked on as one just shown: it can be
  // completed, checked and saved again.
  state.canAssemble = true;
  state.canPaste = true;
  state.canCheck = true;
  state.canSaveEntries = true;
  state.seatEntriesUnsaved = false;
  // The file keeps each student's readings: with them, the chart may have
  // readings or not, as after reading a roster that has them.
  state.canChooseRuby = RosterHasReadings(state);
  state.namesMovedUnsaved = false;
}

void PasteSeatNumbers(AppState& state, Platform& platform) {
  const std::vector<std::string> lines = TextLines(platform.ClipboardText());

  // Every line must fit the number-name file before anything is pasted: a
  // comma would split the record, a character without a CP932 code cannot be
  // written at all.
  std::vector<std::string> seats;
  seats.reserve(lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const int lineNumber = static_cast<int>(i) + 1;
    if (lines[i].find(',') != std::string::npos) {
      platform.ShowMessage(messages::ClipboardLineHasComma(lineNumber, lines[i]));
      return;
    }
    auto bytes = EncodeCp932(lines[i]);
    if (!bytes) {
      platform.ShowMessage(
          messages::ClipboardLineHasCharacterNotInShiftJis(lineNumber, lines[i], FirstCharacterWithoutCp932(lines[i])));
      return;
    }
    seats.push_back(std::move(*bytes));
  }

  // One line per seat cell from the current row down, as far as the list goes.
  CellTable& list = state.entryList;
  int row = std::max(state.entryCurrentRow, 1);  // row 0 is the header
  std::size_t pasted = 0;
  for (; pasted < seats.size() && row < list.rows; ++pasted, ++row) {
    if (!seats[pasted].empty()) state.seatEntriesUnsaved = true;
    list.Set(SeatColumn, row, std::move(seats[pasted]));
  }
  if (pasted < seats.size()) {
    platform.ShowMessage(messages::ClipboardLongerThanList(seats.size(), seats.size() - pasted));
  }
}

namespace {

// Seat numbers typed or pasted and not saved are still in the list.
bool HasUnsavedTypedSeats(const AppState& state) {
  if (!state.seatEntriesUnsaved) return false;
  for (int row = 1; row < state.entryList.rows; ++row) {
    if (!state.entryList.At(SeatColumn, row).empty()) return true;
  }
  return false;
}

}  // namespace

bool HasUnsavedSeatEntries(const AppState& state) { return state.namesMovedUnsaved || HasUnsavedTypedSeats(state); }

bool MayLeaveSeatEntries(AppState& state, Platform& platform) {
  if (!HasUnsavedSeatEntries(state)) return true;
  const std::string question = state.namesMovedUnsaved ? messages::MovedSeatsNotSaved(HasUnsavedTypedSeats(state))
                                                       : messages::SeatEntriesNotSaved();
  switch (platform.AskSaveChanges(question)) {
    case SaveChoice::Save:
      return SaveNumberNames(state, platform);  // a cancelled or failed save keeps them
    case SaveChoice::Discard:
      return true;
    case SaveChoice::Cancel:
      break;
  }
  return false;
}

void ClearEntryList(AppState& state) {
  CellTable& list = state.entryList;
  for (int row = 1; row < list.rows; ++row) {
    for (int column = 0; column < list.columns; ++column) list.Set(column, row, std::string());
  }
  list.Resize(list.columns, 2);
  state.canCheck = false;
  state.canAssemble = false;
  state.canOutput = false;
  state.canSaveEntries = false;
  state.canPaste = false;
  // The seat numbers are gone: none is left to save.
  state.seatEntriesUnsaved = false;
  state.namesMovedUnsaved = false;
}

void ClearEntryList(AppState& state, Platform& platform) {
  if (MayLeaveSeatEntries(state, platform)) ClearEntryList(state);
}

}  // namespace kumoza
