#include "core/Roster.h"

#include <sys/mman.h>

#include <cstdint>

#include "core/AppState.h"
#include "core/Commands.h"
#include "core/Sjis.h"

namespace kumoza {
namespace {

// A large roster table is asked for in huge pages: filling it 4 KiB page by
// page costs the kernel more than reading and splitting the file does.
void AdviseHugePages(const void* data, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t huge = std::uintptr_t{2} << 20;
  std::uintptr_t begin = (reinterpret_cast<std::uintptr_t>(data) + huge - 1) & ~(huge - 1);
  std::uintptr_t end = (reinterpret_cast<std::uintptr_t>(data) + bytes) & ~(huge - 1);
  if (end > begin) ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
  (void)data;
  (void)bytes;
#endif
}

}  // namespace

int ReadRosterFile(const std::string& path, const std::string& bareName, std::vector<Seito>& roster,
                   ReadReport* report) {
  LineRecordReader reader(path, bareName);
  // Sized once, so that a long roster is not moved again and again as it grows.
  roster.reserve(roster.size() + reader.CountRemaining("$") + 1);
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
