#include "core/commands/Roster.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/text/AttendanceNumbers.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/EntryList.h"
#include "core/commands/SeatNumbering.h"
#include "core/formats/LineRecord.h"
#include "core/formats/RosterFile.h"
#include "core/formats/TextFile.h"
#include "core/system/FileSystem.h"
#include "core/text/Sjis.h"

namespace kumoza {

const Student& StudentAt(const AppState& state, int index) {
  static const Student empty;
  if (index < 0 || static_cast<std::size_t>(index) >= state.roster.size()) return empty;
  return state.roster[static_cast<std::size_t>(index)];
}

bool RosterHasReadings(const AppState& state) { return !StudentAt(state, 0).kanaSurname.empty(); }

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
  report.warning = messages::AttendanceNumbersInFileHaveProblems(bareName, report.numberProblems);
  return report;
}

// What follows a roster read: the teacher is told of a file without
// students, and the commands that use a roster become available.
void AfterRosterRead(AppState& state, Platform& platform, const std::string& bareName) {
  if (state.studentCount == 0) platform.ShowMessage(messages::RosterHasNoStudents(bareName));
  state.canChooseRuby = RosterHasReadings(state);
  state.canShowRoster = true;
  state.canOutput = true;
}

}  // namespace

void OpenRoster(AppState& state, Platform& platform) {
  if (!MayLeaveSeatEntries(state, platform)) return;
  FileDialogSpec dialog{messages::RosterFilter(), "csv", "", false};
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
    if (report.tooLongLine > 0) platform.ShowMessage(messages::LineTooLong(bareName, report.tooLongLine));
    if (!report.warning.empty()) platform.ShowMessage(report.warning);
  } catch (const OpenFailure& failure) {
    platform.ShowMessage(messages::FileDoesNotOpen(failure.fileName));
    return false;
  } catch (const FileRefusal& refusal) {
    platform.ShowMessage(refusal.message);
    return false;
  }
  AfterRosterRead(state, platform, bareName);
  return true;
}

int ShowRoster(AppState& state) {
  CellTable& list = state.entryList;
  // A seat number belongs to the student it was typed for: it moves with the
  // student's number and name to the student's new row, and a row that now
  // shows another student starts without one.
  struct Entry {
    std::string name, seat;
    bool taken = false;
  };
  std::unordered_map<std::string, std::vector<Entry>> entriesByNumber;
  for (int row = 1; row < list.rows; ++row) {
    if (!list.At(1, row).empty()) entriesByNumber[list.At(0, row)].push_back({list.At(2, row), list.At(1, row)});
  }
  list.Resize(list.columns, state.studentCount + 1);
  for (int i = 0; i < state.studentCount; ++i) {
    const Student& student = StudentAt(state, i);
    std::string seat;
    if (auto found = entriesByNumber.find(student.number); found != entriesByNumber.end()) {
      for (Entry& entry : found->second) {
        if (!entry.taken && (entry.name == student.fullName || entry.name == student.surname)) {
          entry.taken = true;
          seat = std::move(entry.seat);
          break;
        }
      }
    }
    list.Set(0, i + 1, student.number);
    list.Set(1, i + 1, std::move(seat));
    list.Set(2, i + 1, state.namingMode == NamingMode::FullName ? student.fullName : student.surname);
  }
  state.canCheck = true;
  state.canPaste = true;
  // A list partly filled can be saved and finished another day.
  state.canSaveEntries = true;
  int leftOut = 0;
  for (const auto& [number, entries] : entriesByNumber) {
    leftOut += static_cast<int>(std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.taken; }));
  }
  return leftOut;
}

void ShowRoster(AppState& state, Platform& platform) {
  const int leftOut = ShowRoster(state);
  if (leftOut > 0) {
    platform.ShowMessage(messages::SeatNumbersOfUnknownStudentsLeftOut(leftOut));
  }
  // The classroom as the settings describe it, which the seat grid takes on
  // the placement page.
  const std::string shortage = DeskShortage(state, state.columns, state.rows);
  if (!shortage.empty()) platform.ShowMessage(shortage);
}

}  // namespace kumoza
