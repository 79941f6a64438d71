// The class-list import on arbitrary bytes: read as a class-list file
// (encoding and separator guessed), its columns guessed, imported. What the
// import lets the teacher save must come back exactly from the roster reader:
// the same students, fields and order. Also checked: the CSV reader's table
// survives being written as CSV and read again, every problem names a
// character the roster really cannot hold, progress stays in bounds, and the
// summary text is built.
#include <string>
#include <string_view>
#include <vector>

#include "FuzzSupport.h"
#include "core/Messages.h"
#include "core/commands/ClassListImport.h"
#include "core/formats/Csv.h"
#include "core/formats/LineRecord.h"
#include "core/commands/Roster.h"
#include "core/text/Sjis.h"
#include "core/formats/RosterFile.h"

using namespace kumoza;
using fuzz::Require;

namespace {

// The table written as CSV with every field quoted.
std::string WrittenAsCsv(const CsvRows& rows, char separator) {
  std::string text;
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < row.size(); ++k) {
      if (k > 0) text += separator;
      text += '"';
      for (char c : row[k]) {
        if (c == '"') text += '"';
        text += c;
      }
      text += '"';
    }
    text += "\r\n";
  }
  return text;
}

// Whether `text` is CP932 throughout: every byte belongs to one character of
// code page 932, walked character by character.
bool IsValidCp932(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const std::size_t length = IsCp932LeadByte(byte) ? 2 : 1;
    if (i + length > text.size() || !fuzz::Cp932CharacterOf(text.substr(i, length))) return false;
    i += length;
  }
  return true;
}

bool IsValidUtf8(std::string_view text) {
  for (std::size_t position = 0; position < text.size();) {
    if (!NextUtf8Character(text, position)) return false;
  }
  return true;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

// Whether a column index names a column of the table, or none.
bool ColumnInTable(int column, std::size_t width) { return column == -1 || (column >= 0 && static_cast<std::size_t>(column) < width); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string& path = fuzz::InputAsFile(data, size);
  const bool utf16 = StartsWith(input, "\xFF\xFE") || StartsWith(input, "\xFE\xFF");

  ClassListTable table;
  try {
    table = ReadClassListFile(path, "fuzz.csv");
  } catch (const FileRefusal& refusal) {
    // Refused only as no text: a NUL byte, or a UTF-16 file that is no UTF-16
    // or holds a NUL character.
    Require(!refusal.message.empty(), "a refusal without a message");
    Require(utf16 || input.find('\0') != std::string_view::npos, "a text file without NUL refused");
    return 0;
  } catch (const OpenFailure&) {
    Require(false, "the scratch file reported as unopenable");
  }
  Require(table.utf16 == utf16, "UTF-16 decided otherwise than by the byte-order mark");
  Require(!(table.utf8 && table.utf16), "read as UTF-8 and UTF-16 at once");
  Require(table.separator == ',' || table.separator == '\t' || table.separator == ';', "an unknown separator");

  // The CSV reader: its table written back as CSV and read again is the same table.
  Require(ParseCsv(WrittenAsCsv(table.rows, table.separator), table.separator) == table.rows,
          "the table does not survive being written as CSV and read again");
  std::size_t width = 0;
  for (const auto& row : table.rows) {
    Require(!row.empty(), "a table row without a field");
    width = std::max(width, row.size());
    // Shift_JIS and UTF-16 lists are decoded, and a UTF-8 list without the
    // mark was found valid, so their texts are UTF-8; after the mark a list
    // is taken as it stands.
    if (!StartsWith(input, "\xEF\xBB\xBF")) {
      for (const auto& field : row) Require(IsValidUtf8(field), "a decoded field that is no UTF-8");
    }
  }

  const ClassListColumns columns = GuessClassListColumns(table.rows);
  for (int column : {columns.number, columns.fullName, columns.surname, columns.givenName, columns.reading,
                     columns.kanaSurname, columns.kanaGivenName}) {
    Require(ColumnInTable(column, width), "a guessed column outside the table");
  }
  Require(!columns.headingRow || !table.rows.empty(), "a heading row in an empty table");

  std::size_t lastDone = 0;
  std::size_t lastTotal = 0;
  bool told = false;
  const ClassListImport import =
      ImportClassList(table.rows, columns, [&](std::size_t done, std::size_t total) {
        Require(total == 2 * table.rows.size(), "progress with another total");
        Require(done <= total && done >= lastDone, "progress out of order");
        lastDone = done;
        lastTotal = total;
        told = true;
      });
  Require(told && lastDone == lastTotal, "progress did not reach its end");

  const std::size_t dataRows = table.rows.size() - (columns.headingRow ? 1 : 0);
  Require(import.students.size() + static_cast<std::size_t>(import.skippedRows) == dataRows,
          "rows neither imported nor counted as skipped");
  for (const ImportProblem& problem : import.problems) {
    Require(problem.row >= 1 && static_cast<std::size_t>(problem.row) <= table.rows.size(), "a problem outside the table");
    if (problem.kind == ImportProblem::Kind::LongRow) {
      Require(problem.character.empty(), "a long row that names a character");
      continue;
    }
    // A comma, a line break, Ctrl-Z, a character without a CP932 code, or a
    // byte that is no UTF-8.
    std::size_t position = 0;
    auto c = NextUtf8Character(problem.character, position);
    const bool named = c && position == problem.character.size() &&
                       (*c == ',' || *c == '\n' || *c == '\r' || *c == 0x1A || Cp932CodeOf(*c).empty());
    const bool invalidByte = problem.character.size() == 1 && static_cast<unsigned char>(problem.character[0]) >= 0x80;
    Require(named || invalidByte, "a problem that names a character the roster can hold");
  }
  for (const Student& s : import.students) {
    for (const std::string* field : {&s.number, &s.fullName, &s.surname, &s.givenName, &s.kanaSurname, &s.kanaGivenName}) {
      Require(field->find(',') == std::string::npos, "a comma in a student's field");
      Require(IsValidCp932(*field), "a student's field that is no CP932");
    }
    Require(s.seat.empty(), "an imported student with a seat number");
  }
  (void)messages::ImportSummary(import);
  for (const ImportProblem& problem : import.problems) (void)messages::ImportRowProblem(problem);

  const bool blocked = !import.problems.empty() || !import.numberProblems.empty();
  Require(blocked == import.rosterText.empty(), "a roster text despite problems, or none without");
  if (blocked) return 0;

  for (const Student& s : import.students) {
    Require(!s.surname.empty() || !s.givenName.empty(), "a student without surname and given name");
    Require(!s.fullName.empty(), "a student without a full name");
    Require(IsAttendanceNumber(s.number), "an attendance number that is not one");
  }

  // The roster the teacher would save, read back by the roster reader.
  const std::string& rosterPath =
      fuzz::InputAsFile(reinterpret_cast<const std::uint8_t*>(import.rosterText.data()), import.rosterText.size());
  std::vector<Student> roster;
  ReadReport report;
  int count = 0;
  try {
    count = ReadRosterFile(rosterPath, "Meibo.csv", roster, &report);
  } catch (const FileRefusal&) {
    Require(false, "the imported roster is refused by the roster reader");
  } catch (const OpenFailure&) {
    Require(false, "the imported roster cannot be opened");
  }
  Require(report.tooLongLine == 0, "the imported roster has a line too long for the roster reader");
  Require(report.numberProblems.empty(), "the roster reader finds number problems the import did not");
  Require(count >= 0 && static_cast<std::size_t>(count) == import.students.size(),
          "the roster reader reads another number of students");
  Require(roster.size() == import.students.size() + 1 && roster.back() == Student{}, "the roster's empty last record");
  for (std::size_t i = 0; i < import.students.size(); ++i) {
    Require(roster[i] == import.students[i], "the roster reader reads another student");
  }
  return 0;
}
