#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/commands/ClassListColumns.h"
#include "core/formats/ClassListFile.h"
#include "core/state/Student.h"
#include "core/text/AttendanceNumbers.h"

namespace kumoza {

struct AppState;
class Platform;

// A class list (ClassListFile.h), its columns guessed (ClassListColumns.h),
// turned into the program's roster file. Texts of the table are UTF-8; what
// is written is CP932.

// A character the roster file cannot hold, and the table row (counted from
// 1, the heading row included) where it stands; or a row whose roster line
// would be too long for the roster reader.
struct ImportProblem {
  enum class Kind { Character, LongRow };
  int row = 0;
  std::string character;  // UTF-8; empty for a long row
  Kind kind = Kind::Character;
};

// The most desks a classroom of the program has (12 × 12).
inline constexpr int LargestClassroom = 144;

struct ClassListImport {
  std::vector<Student> students;  // CP932, as they will be read back
  int skippedRows = 0;          // rows without a name
  std::vector<ImportProblem> problems;
  // Missing, non-numeric and shared attendance numbers, by table row.
  std::vector<NumberProblem> numberProblems;
  // Table rows whose full name, or whose reading, has no space to split it
  // at: all of it becomes the surname (or its reading).
  std::vector<int> unsplitNames;
  std::vector<int> unsplitReadings;
  std::string rosterText;       // the roster file: CP932, CR LF; empty while problems remain
};

// Told now and then during a long import: the steps done of all.
using ImportProgress = std::function<void(std::size_t done, std::size_t total)>;

// Builds the roster from the table: a full name is split at its first space
// (full-width or half-width) into surname and given name, the reading
// likewise; katakana readings become hiragana; the full name is written with
// one full-width space between its parts. Rows without a name are skipped
// and counted.
// Attendance numbers are trimmed and full-width digits made half-width; a
// row whose number is then missing, not only digits or another row's is a
// problem that blocks saving, as is a character the roster cannot hold (no
// CP932 code; the comma, a line break inside a cell and Ctrl-Z, which would
// split or end the roster) and a row whose roster line would reach
// LineRecordLineLimit bytes, where the roster reader stops.
ClassListImport ImportClassList(const CsvRows& rows, const ClassListColumns& columns,
                                const ImportProgress& progress = {});

// "名簿の取り込み…", first step: the open dialog (CSV files first, all files
// second), with the "オープンエラー" box and Retry as for a roster. Nothing
// when the teacher cancels or the file is refused (the teacher is told).
std::optional<ClassListTable> OpenClassList(AppState& state, Platform& platform);

// "保存して読み込む": asks where to save the roster, writes it, and loads it
// as opening a roster file does. False when nothing was saved (cancelled,
// not written: the teacher is told).
bool SaveAndLoadImportedRoster(AppState& state, Platform& platform, const ClassListImport& import);

}  // namespace kumoza
