#include "core/formats/Csv.h"

#include <algorithm>
#include <iterator>

#include "core/text/Sjis.h"

namespace kumoza {

namespace {

// Splits the text into rows of fields; `take(field, row)` adds each field's
// bytes, as the text holds them, to its row.
template <typename TakeField>
CsvRows SplitCsv(std::string_view text, char separator, TakeField take) {
  CsvRows rows;
  std::vector<std::string> row;
  std::string field;
  bool quoted = false;       // inside a quoted part of a field
  bool rowStarted = false;   // the current row has at least one byte
  std::size_t width = 0;     // of the row before: the next is likely as wide
  auto endField = [&] {
    if (row.empty()) row.reserve(width);
    take(field, row);
  };
  auto endRow = [&] {
    endField();
    width = row.size();
    rows.push_back(std::move(row));
    row.clear();
    rowStarted = false;
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Plain bytes go into the field a run at a time.
    std::size_t run = i;
    if (quoted) {
      const std::size_t quote = text.find('"', i);
      run = quote == std::string_view::npos ? text.size() : quote;
    } else {
      while (run < text.size() && text[run] != separator && text[run] != '"' && text[run] != '\r' &&
             text[run] != '\n') {
        ++run;
      }
      if (run > i) rowStarted = true;
    }
    if (run > i) {
      field.append(text, i, run - i);
      i = run;
      if (i == text.size()) break;
    }
    char c = text[i];
    if (quoted) {
      if (c != '"') {
        field += c;
      } else if (i + 1 < text.size() && text[i + 1] == '"') {
        field += '"';
        ++i;
      } else {
        quoted = false;
      }
      continue;
    }
    rowStarted = true;
    if (c == '"') {
      quoted = true;
    } else if (c == separator) {
      endField();
    } else if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      endRow();
    } else {
      field += c;
    }
  }
  // A last row without a line end (or a quote left open at the end).
  if (rowStarted || quoted || !field.empty() || !row.empty()) endRow();
  return rows;
}

}  // namespace

CsvRows ParseCsv(std::string_view text, char separator) {
  return SplitCsv(text, separator, [](std::string& field, std::vector<std::string>& row) {
    row.push_back(std::move(field));
    field.clear();
  });
}

CsvRows ParseCp932Csv(std::string_view text, char separator) {
  std::string decoded;
  return SplitCsv(text, separator, [&decoded](std::string& field, std::vector<std::string>& row) {
    decoded.clear();
    AppendCp932AsUtf8(field, decoded);
    row.emplace_back(decoded);
    field.clear();
  });
}

char GuessCsvSeparator(std::string_view text) {
  // A few dozen lines tell: a list is written with one separator throughout.
  constexpr int LinesLooked = 50;
  constexpr char Candidates[] = {',', '\t', ';'};
  int linesWith[3] = {};
  bool seen[3] = {};
  bool quoted = false;
  int lines = 0;
  for (std::size_t i = 0; i < text.size() && lines < LinesLooked; ++i) {
    const char c = text[i];
    if (c == '"') {
      quoted = !quoted;  // a doubled quote toggles twice
      continue;
    }
    if (quoted) continue;
    if (c == '\r' || c == '\n') {
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      for (int k = 0; k < 3; ++k) linesWith[k] += seen[k] ? 1 : 0;
      std::fill(std::begin(seen), std::end(seen), false);
      ++lines;
      continue;
    }
    for (int k = 0; k < 3; ++k) seen[k] = seen[k] || c == Candidates[k];
  }
  for (int k = 0; k < 3; ++k) linesWith[k] += seen[k] ? 1 : 0;
  int best = 0;
  for (int k = 1; k < 3; ++k) {
    if (linesWith[k] > linesWith[best]) best = k;
  }
  return Candidates[best];
}

}  // namespace kumoza
