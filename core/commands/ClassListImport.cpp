#include "core/commands/ClassListImport.h"

#include <cstring>
#include <tuple>
#include <utility>

#include "core/Messages.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/formats/LineRecord.h"
#include "core/formats/RosterFile.h"
#include "core/formats/TextFile.h"
#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "core/text/Kana.h"
#include "core/text/NameParts.h"
#include "core/text/Sjis.h"
#include "core/text/Utf8.h"

namespace kumoza {
namespace {

// Converts the fields of one row to CP932, noting every character the roster
// cannot hold: no CP932 code, the comma that separates the roster's fields,
// a line break, which would end the student's line, or Ctrl-Z, which ends
// the roster's text; each named once for its row. What converts is appended
// to the field (a field with a problem keeps it, for the preview).
class RowConverter {
 public:
  RowConverter(const Cp932EncodeTable& codes, int row, std::vector<ImportProblem>& problems)
      : codes_(codes), row_(row), problems_(problems) {}

  // A text of UTF-8; a byte that starts no character is a problem of its own.
  void Text(std::string_view text, std::string& cp932) {
    // CP932 takes at most as many bytes as UTF-8 for every character.
    const std::size_t start = cp932.size();
    cp932.resize(start + text.size());
    char* out = cp932.data() + start;
    std::size_t position = 0;
    while (position < text.size()) {
      // A run of plain ASCII letters and digits converts byte for byte.
      std::size_t run = position;
      while (run < text.size() && IsPlainAscii(text[run])) ++run;
      if (run > position) {
        std::memcpy(out, text.data() + position, run - position);
        out += run - position;
        position = run;
        if (position == text.size()) break;
      }
      const std::size_t at = position;
      auto c = NextUtf8CharacterFast(text, position);
      if (!c) {
        problems_.push_back({row_, std::string(text.substr(at, 1))});
        position = at + 1;
        continue;
      }
      out = Character(*c, out);
    }
    cp932.resize(static_cast<std::size_t>(out - cp932.data()));
  }

  // A reading: its katakana as hiragana (a reading that is no valid UTF-8
  // converts as it stands).
  void Reading(std::string_view text, std::string& cp932) {
    const std::size_t start = cp932.size();
    const std::size_t problems = problems_.size();
    // Hiragana in CP932 is never longer than the reading in UTF-8.
    cp932.resize(start + text.size());
    char* out = cp932.data() + start;
    if (ForEachHiraganaCharacter(text, [&](char32_t c) { out = Character(c, out); })) {
      cp932.resize(static_cast<std::size_t>(out - cp932.data()));
    } else {
      cp932.resize(start);
      problems_.resize(problems);
      Text(text, cp932);
    }
  }

  std::size_t ProblemCount() const { return problems_.size(); }

 private:
  // Characters CP932 keeps as the same single byte, none of them a problem.
  static bool IsPlainAscii(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == ' ' || c == '-' ||
           c == '.';
  }

  // One character, written at `out` when it has a code; returns the end of what was written.
  char* Character(char32_t c, char* out) {
    const std::size_t size = c < 0x10000 ? codes_.size[c] : 0;
    if (c == ',' || c == '\n' || c == '\r' || c == 0x1A || size == 0) Add(c);
    if (c != ',' && size != 0) {
      *out++ = codes_.bytes[c][0];
      if (size == 2) *out++ = codes_.bytes[c][1];
    }
    return out;
  }

  void Add(char32_t c) {
    std::string character = Utf8Of(c);
    // The problems of this row are the last ones.
    for (auto p = problems_.rbegin(); p != problems_.rend() && p->row == row_; ++p) {
      if (p->character == character && p->kind == ImportProblem::Kind::Character) return;
    }
    problems_.push_back({row_, std::move(character)});
  }

  const Cp932EncodeTable& codes_;
  int row_;
  std::vector<ImportProblem>& problems_;
};

const std::string& Cell(const std::vector<std::string>& row, int column) {
  static const std::string empty;
  return column >= 0 && static_cast<std::size_t>(column) < row.size() ? row[static_cast<std::size_t>(column)] : empty;
}

}  // namespace

ClassListImport ImportClassList(const CsvRows& rows, const ClassListColumns& columns, const ImportProgress& progress) {
  // Progress is told every this many rows, and once at the end. Each row is
  // read and converted in one step; the total counts two steps a row.
  constexpr std::size_t ProgressStep = 2048;
  const std::size_t total = 2 * rows.size();
  auto tell = [&](std::size_t done) {
    if (progress) progress(done, total);
  };

  ClassListImport import;
  import.students.reserve(rows.size());
  std::vector<NumberAt> numbers;
  numbers.reserve(rows.size());
  std::string numberScratch;
  const Cp932EncodeTable& codes = Cp932Codes();
  const std::string_view fullWidthSpace = Cp932Literal(u8"　");
  for (std::size_t r = columns.headingRow ? 1 : 0; r < rows.size(); ++r) {
    if (r % ProgressStep == 0) tell(2 * r);
    const auto& row = rows[r];
    const int rowNumber = static_cast<int>(r) + 1;
    // Views into the table's texts, trimmed.
    std::string_view surname, givenName;
    bool splitName = false;  // the name came whole and was split at a space
    if (columns.surname >= 0 || columns.givenName >= 0) {
      surname = Trimmed(Cell(row, columns.surname));
      givenName = Trimmed(Cell(row, columns.givenName));
      if (surname.empty() && givenName.empty() && columns.fullName >= 0) {
        std::tie(surname, givenName) = SplitAtFirstSpace(Cell(row, columns.fullName));
        splitName = true;
      }
    } else {
      std::tie(surname, givenName) = SplitAtFirstSpace(Cell(row, columns.fullName));
      splitName = true;
    }
    if (surname.empty() && givenName.empty()) {
      ++import.skippedRows;
      continue;
    }
    if (splitName && givenName.empty()) import.unsplitNames.push_back(rowNumber);
    std::string_view kanaSurname, kanaGivenName;
    if (columns.kanaSurname >= 0 || columns.kanaGivenName >= 0) {
      kanaSurname = Trimmed(Cell(row, columns.kanaSurname));
      kanaGivenName = Trimmed(Cell(row, columns.kanaGivenName));
    } else {
      std::tie(kanaSurname, kanaGivenName) = SplitAtFirstSpace(Cell(row, columns.reading));
      if (!kanaSurname.empty() && kanaGivenName.empty()) import.unsplitReadings.push_back(rowNumber);
    }
    std::string_view number;
    if (columns.number >= 0) {
      number = NormalisedNumber(Cell(row, columns.number), numberScratch);
    } else {
      numberScratch = std::to_string(import.students.size() + 1);
      number = numberScratch;
    }
    numbers.push_back({rowNumber, std::string(number)});

    // The fields in CP932, in the roster's order: number, full name (surname
    // and given name with one full-width space between them), surname, given
    // name, and the two parts of the reading in hiragana.
    Student& student = import.students.emplace_back();
    RowConverter convert(codes, rowNumber, import.problems);
    convert.Text(number, student.number);
    const std::size_t problemsBefore = convert.ProblemCount();
    convert.Text(surname, student.surname);
    convert.Text(givenName, student.givenName);
    if (convert.ProblemCount() == problemsBefore) {
      student.fullName.reserve(student.surname.size() + fullWidthSpace.size() + student.givenName.size());
      student.fullName = student.surname;
      if (!surname.empty() && !givenName.empty()) student.fullName += fullWidthSpace;
      student.fullName += student.givenName;
    } else {
      // Problems are told for the full name first, then for its parts.
      import.problems.resize(problemsBefore);
      student.surname.clear();
      student.givenName.clear();
      convert.Text(surname, student.fullName);
      if (!surname.empty() && !givenName.empty()) convert.Text(IdeographicSpace, student.fullName);
      convert.Text(givenName, student.fullName);
      convert.Text(surname, student.surname);
      convert.Text(givenName, student.givenName);
    }
    convert.Reading(kanaSurname, student.kanaSurname);
    convert.Reading(kanaGivenName, student.kanaGivenName);
    if (RosterLineBytes(student) >= LineRecordLineLimit) {
      import.problems.push_back({rowNumber, std::string(), ImportProblem::Kind::LongRow});
    }
  }
  import.numberProblems = FindNumberProblems(numbers);
  tell(total);
  if (!import.problems.empty() || !import.numberProblems.empty()) return import;

  import.rosterText = RosterFileText(import.students);
  return import;
}

std::optional<ClassListTable> OpenClassList(AppState& state, Platform& platform) {
  if (!MayLeaveSeatEntries(state, platform)) return std::nullopt;
  FileDialogSpec dialog{messages::RosterFilter(), "csv", "", false};
  std::optional<ClassListTable> table;
  OpenWithRetry(state, platform, dialog, [&](const std::string& path, const std::string& bareName) {
    table = ReadClassListFile(path, bareName);
    return ReadReport{};
  });
  return table;
}

bool SaveAndLoadImportedRoster(AppState& state, Platform& platform, const ClassListImport& import) {
  if (import.rosterText.empty()) return false;
  FileDialogSpec dialog{messages::ImportedRosterFilter(), "csv", "Meibo.csv", true};
  auto path = ChooseSavePath(state, platform, dialog);
  if (!path) return false;
  if (!SaveWholeFile(*path, import.rosterText)) {
    platform.ShowMessage(messages::FilesNotWritten({*path}));
    return false;
  }
  return LoadRosterFile(state, platform, *path);
}

}  // namespace kumoza
