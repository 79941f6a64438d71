#include "core/formats/NumberNameFile.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/Messages.h"
#include "core/formats/LineRecord.h"
#include "core/formats/TextFile.h"
#include "core/state/AppState.h"
#include "core/text/AttendanceNumbers.h"
#include "core/text/Sjis.h"
#include "core/text/WholeNumber.h"

namespace kumoza {
namespace {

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
  const std::string& cell = state.entryList.At(EntryNameColumn, row);
  if (state.namingMode != NamingMode::SurnameOnly || !student) return cell;
  return student->fullName;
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
    const std::string& number = list.At(EntryNumberColumn, row);
    const Student* student = nullptr;
    if (auto found = byNumber.find(number); found != byNumber.end()) {
      std::size_t k = rowsSoFar[number]++;
      if (k < found->second.size()) student = found->second[k];
    }
    record = "$,";
    for (int column = 0; column < list.columns; ++column) {
      record += column == EntryNameColumn ? NameFieldOf(state, row, student) : list.At(column, row);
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
        state.entryList.Set(EntryNumberColumn, row, student.number);
        state.entryList.Set(EntrySeatColumn, row, student.seat);
        state.entryList.Set(EntryNameColumn, row, naming == NamingMode::FullName ? student.fullName : student.surname);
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

}  // namespace kumoza
