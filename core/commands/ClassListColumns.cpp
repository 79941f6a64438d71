/*
 * Works out which column of a class list holds the number, the names and the readings. The first
 * row is tried as headings: each cell is normalised, given a role by the words in it, and entered
 * under that role. If no cell has a known role, the row counts as data and the columns are guessed
 * from the contents of all rows. A role that is not found keeps a negative column.
 */
#include "core/commands/ClassListColumns.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "core/text/NameParts.h"
#include "core/text/Sjis.h"

namespace kumoza {
namespace {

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
    // A heading that is not valid UTF-8 is returned as it came.
    if (!c) return heading;
    if (*c == ' ' || *c == 0x3000 || *c == '\t') continue;
    if (*c >= 0xFF01 && *c <= 0xFF5E) *c -= 0xFEE0;  // full-width ASCII
    // Letters become capitals after the width change, so a full-width "ｎｏ" also ends up as "NO",
    // the form the comparisons use.
    if (*c >= 'a' && *c <= 'z') *c -= 0x20;
    out += Utf8Of(*c);
  }
  return out;
}

Role RoleOfHeading(const std::string& heading) {
  const std::string h = NormalisedHeading(heading);
  if (h.empty()) return Role::None;
  // Readings are looked for first, since a heading such as 氏名ふりがな also contains the word for the
  // full name.
  const bool kana = Contains(h, u8"ふりがな") || Contains(h, u8"フリガナ") || Contains(h, u8"よみ") ||
                    Contains(h, u8"ヨミ") || Contains(h, u8"読み") || Contains(h, u8"かな") ||
                    Contains(h, u8"カナ") || Contains(h, u8"ルビ");
  const bool wholeName = Contains(h, u8"氏名") || Contains(h, u8"名前") || Contains(h, u8"姓名");
  if (kana) {
    // The order runs from long words to short ones: 氏名 contains both 氏 and 名, and 名字 contains 名,
    // so a later test would otherwise take them.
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
  // Single characters must be the whole heading here; 学校名 merely contains 名 and gets no role.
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

// Accepts hiragana, katakana and half-width katakana. Spaces between name parts are ignored, but a
// text of nothing but spaces is not kana.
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
    // Besides the two ideograph blocks, the repetition mark 々 (0x3005) counts, as it stands in
    // names like 佐々木.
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
    // One kanji cell is enough to mark a column, while numbers and kanaOnly must hold for all
    // filled cells. A name column therefore stays one even if some students write their names in
    // kana.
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
    // In a column without text, numbers and kanaOnly would still be true from their starting
    // values.
    if (!any) continue;
    const int column = static_cast<int>(c);
    // Each column fills at most one role. Rows like "1, 山田太郎, やまだたろう" give number 0, fullName 1
    // and reading 2; a second column of numbers is left out.
    if (numbers && columns.number < 0) columns.number = column;
    else if (kanji && columns.fullName < 0) columns.fullName = column;
    else if (kanaOnly && !numbers && columns.reading < 0) columns.reading = column;
  }
}

}  // namespace

ClassListColumns GuessClassListColumns(const CsvRows& rows) {
  ClassListColumns columns;
  if (rows.empty()) return columns;
  const auto& heading = rows.front();
  int numberRank = 0;
  for (std::size_t c = 0; c < heading.size(); ++c) {
    const int column = static_cast<int>(c);
    auto take = [&](int& role) {
      // The leftmost column with a given heading keeps the role.
      if (role < 0) role = column;
    };
    switch (RoleOfHeading(heading[c])) {
      case Role::Number:
        // A better heading replaces an earlier one, and equal ranks keep the left one: 学籍番号, 番号,
        // 出席番号 rank 1, 2, 3, so the third column wins. The lowest rank is 1, so starting from 0
        // lets any number heading in.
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
  // One recognised heading is enough to make the first row a heading row, and the contents are
  // then not consulted, even for roles still open.
  columns.headingRow = columns.number >= 0 || columns.fullName >= 0 || columns.surname >= 0 ||
                       columns.givenName >= 0 || columns.reading >= 0 || columns.kanaSurname >= 0 ||
                       columns.kanaGivenName >= 0;
  if (!columns.headingRow) GuessFromContents(rows, columns);
  return columns;
}

}  // namespace kumoza
