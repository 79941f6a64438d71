#include "core/Roster.h"

#include <optional>

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/FileSystem.h"
#include "core/Sjis.h"

namespace kumoza {

std::string NoStudentLineText(const std::string& bareName) {
  return Utf8(u8"ファイル ") + bareName +
         Utf8(u8" には生徒の行（「$,」で始まる行）がひとつもありません。"
              u8"表計算ソフトや校務システムの名簿は、「ファイル」メニューの「名簿の取り込み…」で取り込めます。");
}

int ReadRosterFile(LineRecordReader& reader, std::vector<Seito>& roster, ReadReport* report) {
  // Sized once, so that a long roster is not moved again and again as it grows.
  roster.reserve(roster.size() + reader.Count("$") + 1);
  AdviseHugePages(roster.data() + roster.size(), (roster.capacity() - roster.size()) * sizeof(Seito));
  int count = 0;
  LineRecord record;
  while (reader.NextLine("$", record)) {
    // Every line starts from an empty record: a field the line does not reach
    // is empty, never the previous student's. Fields after the sixth are ignored.
    Seito& student = roster.emplace_back();
    std::string* const fields[] = {nullptr, &student.number, &student.fullName, &student.surname,
                                   &student.givenName, &student.kanaSurname, &student.kanaGivenName};
    ForEachField(record.line, [&](std::size_t k, std::string_view token) {
      if (k >= 1 && k <= 6) fields[k]->assign(token);
    });
    ++count;
  }
  // The empty last record.
  roster.emplace_back();
  if (report) report->tooLongLine = reader.TooLongLine();
  return count;
}

int ReadRosterFile(const std::string& path, const std::string& bareName, std::vector<Seito>& roster,
                   ReadReport* report) {
  LineRecordReader reader(path, bareName);
  return ReadRosterFile(reader, roster, report);
}

const Seito& StudentAt(const AppState& state, int index) {
  static const Seito empty;
  if (index < 0 || static_cast<std::size_t>(index) >= state.roster.size()) return empty;
  return state.roster[static_cast<std::size_t>(index)];
}

namespace {

// Reads a roster file into the state's roster, replacing it.
ReadReport ReadIntoRoster(AppState& state, const std::string& path, const std::string& bareName) {
  auto emptyRoster = [&] {
    state.roster.clear();
    state.roster.shrink_to_fit();
    state.studentCount = 0;
  };
  // A file that cannot be opened empties the roster; one that is refused
  // for what it holds changes nothing.
  std::optional<LineRecordReader> reader;
  try {
    reader.emplace(path, bareName);
  } catch (const OpenFailure&) {
    emptyRoster();
    throw;
  }
  emptyRoster();
  ReadReport report;
  state.studentCount = ReadRosterFile(*reader, state.roster, &report);
  return report;
}

// What follows a roster read: the teacher is told of a file without
// students, and the commands that use a roster become available.
void AfterRosterRead(AppState& state, Platform& platform, const std::string& bareName) {
  if (state.studentCount == 0) platform.ShowMessage(NoStudentLineText(bareName));
  state.canChooseRuby = !StudentAt(state, 0).kanaSurname.empty();
  state.canShowRoster = true;
  state.canOutput = true;
}

}  // namespace

void OpenRoster(AppState& state, Platform& platform) {
  FileDialogSpec dialog{Utf8(u8"CSV(カンマ形式)ファイル|*.csv|すべてのファイル|*.*"), "csv", "", false};
  std::string readName;
  bool read = OpenWithRetry(state, platform, dialog, [&](const std::string& path, const std::string& bareName) {
    readName = bareName;
    return ReadIntoRoster(state, path, bareName);
  });
  if (read) AfterRosterRead(state, platform, readName);
}

bool LoadRosterFile(AppState& state, Platform& platform, const std::string& path) {
  state.workingFolder = FolderOf(path);
  const std::string bareName = BareNameOf(path);
  try {
    ReadReport report = ReadIntoRoster(state, path, bareName);
    if (report.tooLongLine > 0) platform.ShowMessage(TooLongLineText(bareName, report.tooLongLine));
  } catch (const OpenFailure& failure) {
    platform.ShowMessage(OpenErrorText(failure.fileName));
    return false;
  } catch (const FileRefusal& refusal) {
    platform.ShowMessage(refusal.message);
    return false;
  }
  AfterRosterRead(state, platform, bareName);
  return true;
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
  // A list partly filled can be saved and finished another day.
  state.canSaveEntries = true;
}

}  // namespace kumoza
