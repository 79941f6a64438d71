#include "core/EntryList.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/Platform.h"
#include "core/Sjis.h"
#include "core/TextFile.h"
#include "core/WholeNumber.h"

namespace kumoza {
namespace {

// The three columns of the list.
constexpr int NumberColumn = 0;
constexpr int SeatColumn = 1;
constexpr int NameColumn = 2;

FileDialogSpec NumberNameDialog(bool forSaving) {
  return {Utf8(u8"番号・氏名ファイル(*.CSV)|*.CSV"), "csv", "BanName.csv", forSaving};
}

// The roster records of each attendance number, in roster order: every row
// looks its students up here instead of going through the whole roster.
using StudentsByNumber = std::unordered_map<std::string_view, std::vector<const Seito*>>;

StudentsByNumber IndexByNumber(const std::vector<Seito>& roster) {
  StudentsByNumber index;
  index.reserve(roster.size());
  for (const Seito& student : roster) index[student.number].push_back(&student);
  return index;
}

// What a row's name field carries. In surname-only mode the list shows
// surnames, but the file keeps the full name of the row's student so that a
// later load still has it for the chart without ruby.
const std::string& NameFieldOf(const AppState& state, int row, const std::vector<const Seito*>& students) {
  const std::string& cell = state.entryList.At(NameColumn, row);
  if (state.namingMode != NamingMode::SurnameOnly || students.empty()) return cell;
  return students.front()->fullName;
}

}  // namespace

std::string NumberNameFileText(const AppState& state) {
  const CellTable& list = state.entryList;
  LineRecordWriter out(sjis(u8"番号・氏名データ～『クモザ』の読み込み用"));
  out.Line("C,", DecimalText(list.columns));
  out.Line("R,", DecimalText(list.rows));
  std::string header = "%,";
  for (int column = 0; column < list.columns; ++column) header += list.At(column, 0) + ",";
  out.Line(header);
  const StudentsByNumber byNumber = IndexByNumber(state.roster);
  static const std::vector<const Seito*> none;
  std::string record;
  for (int row = 1; row < list.rows; ++row) {
    auto found = byNumber.find(list.At(NumberColumn, row));
    const std::vector<const Seito*>& students = found == byNumber.end() ? none : found->second;
    record = "$,";
    for (int column = 0; column < list.columns; ++column) {
      record += column == NameColumn ? NameFieldOf(state, row, students) : list.At(column, row);
      record += ",";
    }
    // Every roster record with the row's number adds its four name fields;
    // a second group follows the first without a comma between them.
    for (const Seito* student : students) {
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
        Seito student;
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
        state.roster.push_back(std::move(student));
        ++row;
        break;
      }
    }
  }
  return ReadReport{reader.TooLongLine()};
}

void SaveNumberNames(AppState& state, Platform& platform) {
  const CellTable& list = state.entryList;
  for (int row = 0; row < list.rows; ++row) {
    for (int column = 0; column < list.columns; ++column) {
      if (list.At(column, row).empty()) {
        platform.ShowMessage(Utf8(u8"空白セルあり"));
        state.canSaveEntries = false;
        return;
      }
    }
  }
  auto path = ChooseSavePath(state, platform, NumberNameDialog(true));
  if (!path) return;
  if (!WriteNumberNameFile(state, *path)) platform.ShowMessage(UnwrittenFilesText({*path}));
}

void LoadNumberNames(AppState& state, Platform& platform) {
  bool read = OpenWithRetry(state, platform, NumberNameDialog(false),
                            [&](const std::string& path, const std::string& bareName) {
                              return ReadNumberNameFile(state, path, bareName);
                            });
  if (!read) return;
  state.canAssemble = true;
  state.canPaste = true;
}

void PasteSeatNumbers(AppState& state, Platform& platform) {
  const std::string text = platform.ClipboardText();
  CellTable& list = state.entryList;
  int row = std::max(state.entryCurrentRow, 1);  // row 0 is the header
  std::string pending;
  auto endLine = [&] {
    if (row < list.rows) {
      list.Set(SeatColumn, row, pending);
      ++row;
    }
    pending.clear();
  };
  // CR LF, a lone LF and a lone CR each end a line. CR and LF never occur
  // inside a two-byte character, so the walk byte by byte splits none.
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r') {
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endLine();
    } else if (c == '\n') {
      endLine();
    } else {
      pending += c;
    }
  }
  // A last line without a line end counts when it holds something.
  if (!pending.empty()) endLine();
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
}

}  // namespace kumoza
