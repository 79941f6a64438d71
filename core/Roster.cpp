#include "core/Roster.h"

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/Sjis.h"

namespace kumoza {

int ReadRosterFile(const std::string& path, const std::string& bareName, std::vector<Seito>& roster,
                   ReadReport* report) {
  LineRecordReader reader(path, bareName);
  int count = 0;
  LineRecord record;
  while (reader.Next("$", record)) {
    // Every line starts from an empty record: a field the line does not reach
    // is empty, never the previous student's.
    Seito student;
    student.number = record.Field(1);
    student.fullName = record.Field(2);
    student.surname = record.Field(3);
    student.givenName = record.Field(4);
    student.kanaSurname = record.Field(5);
    student.kanaGivenName = record.Field(6);
    roster.push_back(std::move(student));
    ++count;
  }
  // The empty last record.
  roster.emplace_back();
  if (report) report->tooLongLine = reader.TooLongLine();
  return count;
}

const Seito& StudentAt(const AppState& state, int index) {
  static const Seito empty;
  if (index < 0 || static_cast<std::size_t>(index) >= state.roster.size()) return empty;
  return state.roster[static_cast<std::size_t>(index)];
}

void OpenRoster(AppState& state, Platform& platform) {
  FileDialogSpec dialog{Utf8(u8"CSV(カンマ形式)ファイル|*.csv|すべてのファイル|*.*"), "csv", "", false};
  bool read = OpenWithRetry(state, platform, dialog, [&](const std::string& path, const std::string& bareName) {
    state.roster.clear();
    state.roster.shrink_to_fit();
    state.studentCount = 0;
    ReadReport report;
    state.studentCount = ReadRosterFile(path, bareName, state.roster, &report);
    return report;
  });
  if (!read) return;
  state.canChooseRuby = !StudentAt(state, 0).kanaSurname.empty();
  state.canShowRoster = true;
  state.canOutput = true;
}

void ShowRoster(AppState& state) {
  state.entryList.Resize(state.entryList.columns, state.studentCount + 1);
  for (int i = 0; i < state.studentCount; ++i) {
    const Seito& student = StudentAt(state, i);
    state.entryList.Set(0, i + 1, student.number);
    state.entryList.Set(2, i + 1, state.namingMode == NamingMode::FullName ? student.fullName : student.surname);
  }
  state.canCheck = true;
  state.canPaste = true;
}

}  // namespace kumoza
