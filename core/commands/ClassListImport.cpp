#include "core/commands/ClassListImport.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <set>
#include <utility>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/EntryList.h"
#include "core/system/FileSystem.h"
#include "core/formats/LineRecord.h"
#include "core/system/Platform.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"

namespace kumoza {
namespace {

// A class list of a few hundred students is a few tens of kilobytes; a file
// far beyond this was chosen by mistake and is not read whole.
constexpr std::size_t LargestClassList = 16u * 1024 * 1024;

constexpr std::string_view Utf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view IdeographicSpace = "\xE3\x80\x80";

bool IsUtf8ClassList(std::string_view bytes) {
  if (bytes.substr(0, Utf8Bom.size()) == Utf8Bom) return true;
  bool beyondAscii = false;
  std::size_t position = 0;
  while (position < bytes.size()) {
    if (static_cast<unsigned char>(bytes[position]) < 0x80) {
      ++position;
      continue;
    }
    // A character of three bytes, the most of a Japanese list, checked here.
    const auto* u = reinterpret_cast<const unsigned char*>(bytes.data()) + position;
    if (position + 3 <= bytes.size() && u[0] >= 0xE1 && u[0] <= 0xEF && u[0] != 0xED && (u[1] & 0xC0) == 0x80 && (u[2] & 0xC0) == 0x80) {
      position += 3;
      beyondAscii = true;
      continue;
    }
    if (!NextUtf8Character(bytes, position)) return false;
    beyondAscii = true;
  }
  return beyondAscii;
}

constexpr std::string_view Utf16LittleEndianBom = "\xFF\xFE";
constexpr std::string_view Utf16BigEndianBom = "\xFE\xFF";

// UTF-16 text after its byte-order mark as UTF-8; nothing when it is no
// UTF-16 (an odd number of bytes, a surrogate without its pair).
std::optional<std::string> Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  if (bytes.size() % 2 != 0) return std::nullopt;
  std::string out;
  out.reserve(bytes.size() * 3 / 2);
  auto unitAt = [&](std::size_t i) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    return static_cast<char32_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
  };
  for (std::size_t i = 0; i < bytes.size(); i += 2) {
    char32_t unit = unitAt(i);
    if (unit >= 0xDC00 && unit <= 0xDFFF) return std::nullopt;
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (i + 2 >= bytes.size()) return std::nullopt;
      const char32_t low = unitAt(i + 2);
      if (low < 0xDC00 || low > 0xDFFF) return std::nullopt;
      unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
      i += 2;
    }
    out += Utf8Of(unit);
  }
  return out;
}

// ------------------------------------------------------------ texts of the table (UTF-8)

// The next character of UTF-8 text, as NextUtf8Character reads it, with
// ASCII and the three-byte characters of Japanese read here.
inline std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& position) {
  const auto* u = reinterpret_cast<const unsigned char*>(text.data()) + position;
  if (position < text.size() && u[0] < 0x80) {
    ++position;
    return u[0];
  }
  if (position + 3 <= text.size() && u[0] >= 0xE1 && u[0] <= 0xEF && u[0] != 0xED && (u[1] & 0xC0) == 0x80 &&
      (u[2] & 0xC0) == 0x80) {
    position += 3;
    return static_cast<char32_t>((u[0] & 0x0F) << 12 | (u[1] & 0x3F) << 6 | (u[2] & 0x3F));
  }
  return NextUtf8Character(text, position);
}

inline bool IsSpaceAt(std::string_view text, std::size_t i, std::size_t& length) {
  const char c = text[i];
  if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
    length = 1;
    return true;
  }
  if (c == IdeographicSpace[0] && i + IdeographicSpace.size() <= text.size() && text[i + 1] == IdeographicSpace[1] &&
      text[i + 2] == IdeographicSpace[2]) {
    length = IdeographicSpace.size();
    return true;
  }
  return false;
}

// The text without spaces (half-width, full-width, tabs, line breaks) at
// either end: a view into the same text.
std::string_view Trimmed(std::string_view text) {
  std::size_t begin = 0;
  std::size_t length = 0;
  while (begin < text.size() && IsSpaceAt(text, begin, length)) begin += length;
  std::size_t end = text.size();
  while (end > begin) {
    if (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' || text[end - 1] == '\n') {
      --end;
    } else if (end - begin >= IdeographicSpace.size() && text[end - 3] == IdeographicSpace[0] &&
               text[end - 2] == IdeographicSpace[1] && text[end - 1] == IdeographicSpace[2]) {
      end -= IdeographicSpace.size();
    } else {
      break;
    }
  }
  return text.substr(begin, end - begin);
}

// A name split at its first space: the part before and the rest, each
// trimmed; views into the name.
std::pair<std::string_view, std::string_view> SplitAtFirstSpace(std::string_view name) {
  const std::string_view text = Trimmed(name);
  std::size_t length = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n' && c != IdeographicSpace[0]) continue;
    if (IsSpaceAt(text, i, length)) return {Trimmed(text.substr(0, i)), Trimmed(text.substr(i + length))};
  }
  return {text, std::string_view()};
}

// An attendance number as the roster keeps it: trimmed, full-width digits
// made half-width ("１２" is 12). `out` is filled; the view returned is
// either the trimmed text itself (nothing to change) or `out`.
std::string_view NormalisedNumber(std::string_view text, std::string& out) {
  const std::string_view trimmed = Trimmed(text);
  if (std::all_of(trimmed.begin(), trimmed.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
    return trimmed;
  }
  out.clear();
  std::size_t position = 0;
  while (position < trimmed.size()) {
    std::size_t start = position;
    auto c = NextUtf8Character(trimmed, position);
    if (!c) {
      out += trimmed[start];
      position = start + 1;
    } else if (*c >= 0xFF10 && *c <= 0xFF19) {
      out += static_cast<char>('0' + (*c - 0xFF10));
    } else {
      out.append(trimmed, start, position - start);
    }
  }
  return out;
}

// Half-width katakana U+FF61..U+FF9D as full-width characters.
constexpr std::array<char32_t, 61> HalfWidthKana = {
    0x3002, 0x300C, 0x300D, 0x3001, 0x30FB, 0x30F2, 0x30A1, 0x30A3, 0x30A5, 0x30A7, 0x30A9, 0x30E3, 0x30E5,
    0x30E7, 0x30C3, 0x30FC, 0x30A2, 0x30A4, 0x30A6, 0x30A8, 0x30AA, 0x30AB, 0x30AD, 0x30AF, 0x30B1, 0x30B3,
    0x30B5, 0x30B7, 0x30B9, 0x30BB, 0x30BD, 0x30BF, 0x30C1, 0x30C4, 0x30C6, 0x30C8, 0x30CA, 0x30CB, 0x30CC,
    0x30CD, 0x30CE, 0x30CF, 0x30D2, 0x30D5, 0x30D8, 0x30DB, 0x30DE, 0x30DF, 0x30E0, 0x30E1, 0x30E2, 0x30E4,
    0x30E6, 0x30E8, 0x30E9, 0x30EA, 0x30EB, 0x30EC, 0x30ED, 0x30EF, 0x30F3};

bool TakesVoicedMark(char32_t k) {
  return (k >= 0x30AB && k <= 0x30C2 && (k - 0x30AB) % 2 == 0) || (k >= 0x30C4 && k <= 0x30C8 && (k - 0x30C4) % 2 == 0) ||
         (k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0);
}
bool TakesSemiVoicedMark(char32_t k) { return k >= 0x30CF && k <= 0x30DB && (k - 0x30CF) % 3 == 0; }

// A reading in hiragana: katakana, full-width or half-width, become
// hiragana; everything else stays. Katakana without a hiragana in the
// roster's character set (ヴ, ヵ, ヶ, ヷ…) stay katakana. Each character of
// the reading is handed to `emit` in turn; false (after some characters
// may have been handed on) when the text is not valid UTF-8.
template <typename Emit>
bool ForEachHiraganaCharacter(std::string_view utf8, Emit&& emitCharacter) {
  // The last character is held back until the next one shows whether a
  // half-width (semi-)voiced mark joins it.
  std::optional<char32_t> held;
  auto emit = [&](char32_t c) {
    if (c >= 0x30A1 && c <= 0x30F3) c -= 0x60;       // ァ..ン → ぁ..ん
    else if (c == 0x30FD || c == 0x30FE) c -= 0x60;  // ヽヾ → ゝゞ
    emitCharacter(c);
  };
  std::size_t position = 0;
  while (position < utf8.size()) {
    auto c = NextCharacter(utf8, position);
    if (!c) return false;
    if (*c == 0xFF9E || *c == 0xFF9F) {  // half-width (semi-)voiced mark
      if (*c == 0xFF9E && held && *held == 0x30A6) {
        held = 0x30F4;  // ヴ
      } else if (*c == 0xFF9E && held && TakesVoicedMark(*held)) {
        *held += 1;
      } else if (*c == 0xFF9F && held && TakesSemiVoicedMark(*held)) {
        *held += 2;
      } else {
        if (held) emit(*held);
        held = *c == 0xFF9E ? 0x309B : 0x309C;
      }
      continue;
    }
    if (held) emit(*held);
    held = *c >= 0xFF61 && *c <= 0xFF9D ? HalfWidthKana[*c - 0xFF61] : *c;
  }
  if (held) emit(*held);
  return true;
}

// ------------------------------------------------------------ column guessing

enum class Role { None, Number, FullName, Surname, GivenName, Reading, KanaSurname, KanaGivenName };

bool Contains(std::string_view text, std::u8string_view part) { return text.find(Utf8(part)) != std::string_view::npos; }
bool Is(std::string_view text, std::initializer_list<std::u8string_view> names) {
  for (auto name : names) {
    if (text == Utf8(name)) return true;
  }
  return false;
}

// A heading without spaces, with full-width brackets and letters made half-width.
std::string NormalisedHeading(const std::string& heading) {
  std::string out;
  std::size_t position = 0;
  while (position < heading.size()) {
    auto c = NextUtf8Character(heading, position);
    if (!c) return heading;
    if (*c == ' ' || *c == 0x3000 || *c == '\t') continue;
    if (*c >= 0xFF01 && *c <= 0xFF5E) *c -= 0xFEE0;  // full-width ASCII
    if (*c >= 'a' && *c <= 'z') *c -= 0x20;
    out += Utf8Of(*c);
  }
  return out;
}

Role RoleOfHeading(const std::string& heading) {
  const std::string h = NormalisedHeading(heading);
  if (h.empty()) return Role::None;
  const bool kana = Contains(h, u8"ふりがな") || Contains(h, u8"フリガナ") || Contains(h, u8"よみ") ||
                    Contains(h, u8"ヨミ") || Contains(h, u8"読み") || Contains(h, u8"かな") ||
                    Contains(h, u8"カナ") || Contains(h, u8"ルビ");
  const bool wholeName = Contains(h, u8"氏名") || Contains(h, u8"名前") || Contains(h, u8"姓名");
  if (kana) {
    if (wholeName) return Role::Reading;
    if (Contains(h, u8"姓") || Contains(h, u8"苗字") || Contains(h, u8"名字") || Contains(h, u8"氏")) return Role::KanaSurname;
    if (Contains(h, u8"名")) return Role::KanaGivenName;
    return Role::Reading;
  }
  if (Is(h, {u8"せい", u8"セイ", u8"みょうじ", u8"ミョウジ"})) return Role::KanaSurname;
  if (Is(h, {u8"めい", u8"メイ"})) return Role::KanaGivenName;
  if (Contains(h, u8"番号") || Contains(h, u8"番") || h == "NO" || h == "NO." || h == "NUMBER") return Role::Number;
  if (wholeName || Is(h, {u8"生徒名", u8"児童名", u8"なまえ", u8"NAME"})) return Role::FullName;
  if (Is(h, {u8"姓", u8"氏", u8"苗字", u8"名字"})) return Role::Surname;
  if (Is(h, {u8"名", u8"下の名前"})) return Role::GivenName;
  return Role::None;
}

// How well a number heading names the attendance number: 出席番号 before
// 番号 before anything else with 番 (学籍番号 is a school-wide number).
int NumberHeadingRank(const std::string& heading) {
  const std::string h = NormalisedHeading(heading);
  if (Contains(h, u8"出席")) return 3;
  if (Contains(h, u8"学籍") || Contains(h, u8"生徒番号") || Contains(h, u8"ID")) return 1;
  return 2;
}

bool IsKanaOnly(std::string_view text) {
  std::size_t position = 0;
  bool any = false;
  while (position < text.size()) {
    auto c = NextUtf8Character(text, position);
    if (!c) return false;
    if (*c == ' ' || *c == 0x3000) continue;
    if (!((*c >= 0x3041 && *c <= 0x309F) || (*c >= 0x30A0 && *c <= 0x30FF) || (*c >= 0xFF66 && *c <= 0xFF9F))) return false;
    any = true;
  }
  return any;
}

bool HoldsKanji(std::string_view text) {
  std::size_t position = 0;
  while (position < text.size()) {
    auto c = NextUtf8Character(text, position);
    if (!c) return false;
    if ((*c >= 0x4E00 && *c <= 0x9FFF) || (*c >= 0xF900 && *c <= 0xFAFF) || *c == 0x3005) return true;
  }
  return false;
}

bool IsWholeNumber(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Without headings: the first column of whole numbers is the number, the
// first with kanji the full name, the first of kana only the reading.
void GuessFromContents(const CsvRows& rows, ClassListColumns& columns) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  for (std::size_t c = 0; c < width; ++c) {
    bool numbers = true, kanji = false, kanaOnly = true, any = false;
    for (const auto& row : rows) {
      if (c >= row.size()) continue;
      const std::string_view text = Trimmed(row[c]);
      if (text.empty()) continue;
      any = true;
      numbers = numbers && IsWholeNumber(text);
      kanji = kanji || HoldsKanji(text);
      kanaOnly = kanaOnly && IsKanaOnly(text);
    }
    if (!any) continue;
    const int column = static_cast<int>(c);
    if (numbers && columns.number < 0) columns.number = column;
    else if (kanji && columns.fullName < 0) columns.fullName = column;
    else if (kanaOnly && !numbers && columns.reading < 0) columns.reading = column;
  }
}

// ------------------------------------------------------------ problems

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
      auto c = NextCharacter(text, position);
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

ClassListTable ReadClassListFile(const std::string& path, const std::string& bareName) {
  InputFile file(path);
  if (!file.IsOpen()) throw OpenFailure(bareName);
  std::string bytes;
  char buffer[65536];
  for (;;) {
    std::ptrdiff_t n = file.Read(buffer, sizeof buffer);
    if (n < 0) throw OpenFailure(bareName);
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > LargestClassList) {
      throw FileRefusal(messages::ClassListTooLarge(bareName));
    }
  }
  ClassListTable table;
  const std::string_view start = std::string_view(bytes).substr(0, 2);
  if (start == Utf16LittleEndianBom || start == Utf16BigEndianBom) {
    auto text = Utf16ToUtf8(std::string_view(bytes).substr(2), start == Utf16BigEndianBom);
    if (!text || text->find('\0') != std::string::npos) throw FileRefusal(messages::FileIsNotText(bareName));
    table.utf16 = true;
    table.separator = GuessCsvSeparator(*text);
    table.rows = ParseCsv(*text, table.separator);
    return table;
  }
  if (bytes.find('\0') != std::string::npos) throw FileRefusal(messages::FileIsNotText(bareName));
  table.utf8 = IsUtf8ClassList(bytes);
  if (table.utf8) {
    std::string_view text = bytes;
    if (text.substr(0, Utf8Bom.size()) == Utf8Bom) text.remove_prefix(Utf8Bom.size());
    table.separator = GuessCsvSeparator(text);
    table.rows = ParseCsv(text, table.separator);
  } else {
    // Shift_JIS fields are shown and worked on as Unicode; what CP932 held
    // converts back to the same characters.
    table.separator = GuessCsvSeparator(bytes);
    table.rows = ParseCp932Csv(bytes, table.separator);
  }
  return table;
}

ClassListColumns GuessClassListColumns(const CsvRows& rows) {
  ClassListColumns columns;
  if (rows.empty()) return columns;
  const auto& heading = rows.front();
  int numberRank = 0;
  for (std::size_t c = 0; c < heading.size(); ++c) {
    const int column = static_cast<int>(c);
    auto take = [&](int& role) {
      if (role < 0) role = column;
    };
    switch (RoleOfHeading(heading[c])) {
      case Role::Number:
        if (NumberHeadingRank(heading[c]) > numberRank) {
          numberRank = NumberHeadingRank(heading[c]);
          columns.number = column;
        }
        break;
      case Role::FullName: take(columns.fullName); break;
      case Role::Surname: take(columns.surname); break;
      case Role::GivenName: take(columns.givenName); break;
      case Role::Reading: take(columns.reading); break;
      case Role::KanaSurname: take(columns.kanaSurname); break;
      case Role::KanaGivenName: take(columns.kanaGivenName); break;
      case Role::None: break;
    }
  }
  columns.headingRow = columns.number >= 0 || columns.fullName >= 0 || columns.surname >= 0 ||
                       columns.givenName >= 0 || columns.reading >= 0 || columns.kanaSurname >= 0 ||
                       columns.kanaGivenName >= 0;
  if (!columns.headingRow) GuessFromContents(rows, columns);
  return columns;
}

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
    // "$," and the six fields with a comma between them.
    const std::size_t lineBytes = 2 + 5 + student.number.size() + student.fullName.size() + student.surname.size() +
                                  student.givenName.size() + student.kanaSurname.size() + student.kanaGivenName.size();
    if (lineBytes >= LineRecordLineLimit) {
      import.problems.push_back({rowNumber, std::string(), ImportProblem::Kind::LongRow});
    }
  }
  import.numberProblems = FindNumberProblems(numbers);
  tell(total);
  if (!import.problems.empty() || !import.numberProblems.empty()) return import;

  LineRecordWriter out(Cp932Literal(u8"名簿データ～『クモザ』の読み込み用"));
  out.Line(Cp932Literal(u8"%,番号,氏名,姓,名,せい,めい"));
  // Every student's line "$,number,full name,surname,given name,せい,めい" and CR LF,
  // written into text sized for all of them.
  std::string& text = import.rosterText;
  text = out.Text();
  std::size_t size = text.size();
  for (const Student& s : import.students) {
    size += 2 + 5 + 2 + s.number.size() + s.fullName.size() + s.surname.size() + s.givenName.size() +
            s.kanaSurname.size() + s.kanaGivenName.size();
  }
  std::size_t at = text.size();
  text.resize(size);
  char* const bytes = text.data();
  auto put = [&](std::string_view piece) {
    std::memcpy(bytes + at, piece.data(), piece.size());
    at += piece.size();
  };
  for (const Student& s : import.students) {
    put("$,");
    put(s.number);
    for (const std::string* field : {&s.fullName, &s.surname, &s.givenName, &s.kanaSurname, &s.kanaGivenName}) {
      put(",");
      put(*field);
    }
    put("\r\n");
  }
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
