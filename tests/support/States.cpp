/*
 * Builds application states straight from given data, with no commands or files. StateWithGrid
 * sets the size and the desk texts; ClassOfLongNames starts from it, adds a roster that takes its
 * names in turn from a table and from LongestStudent, and then seats everyone. Texts go into the
 * state as CP932, so the UTF-8 literals here pass through Cp932Literal first.
 */
#include "support/States.h"

#include <iterator>

#include "core/text/Sjis.h"

namespace kumoza::test {

AppState StateWithGrid(const std::vector<std::vector<std::string>>& rows) {
  AppState state;
  state.rows = static_cast<int>(rows.size());
  // Needs at least one row; the first one sets the width for the others.
  state.columns = static_cast<int>(rows.front().size());
  state.totalDesks = state.columns * state.rows;
  state.seatGrid.Resize(state.columns, state.rows);
  for (int r = 0; r < state.rows; ++r) {
    for (int c = 0; c < state.columns; ++c) state.seatGrid.Set(c, r, rows[r][c]);
  }
  return state;
}

namespace {

struct Name {
  const char8_t *surname, *givenName, *kanaSurname, *kanaGivenName;
};
constexpr Name LongNames[] = {
    {u8"佐々木", u8"美由紀", u8"ささき", u8"みゆき"},  {u8"佐々木", u8"大輔", u8"ささき", u8"だいすけ"},
    {u8"五十嵐", u8"翔", u8"いがらし", u8"しょう"},    {u8"小林", u8"美咲", u8"こばやし", u8"みさき"},
    {u8"長谷部", u8"健太郎", u8"はせべ", u8"けんた"}, {u8"石井", u8"陽太", u8"いしい", u8"ようた"},
    // Wider than a desk of 12 columns even at the smallest size.
    {u8"小林", u8"大輔", u8"こばやし", u8"だいすけ"},
    {u8"アレクサンドロワ", u8"エカテリーナ", u8"あれくさんどろわ", u8"えかてりーな"},
};

// `pattern` repeated to `characters` full-width characters (CP932).
std::string Repeated(const char8_t* pattern, std::size_t characters) {
  const std::string unit = Cp932Literal(pattern);
  std::string text;
  while (text.size() < 2 * characters) text += unit;
  // Each character takes two bytes, so the cut never splits one: 122 characters of a
  // five-character pattern grow to 250 bytes and are cut to 244.
  text.resize(2 * characters);
  return text;
}

// The longest names and readings a roster holds: its line ("$,144,氏 名,氏,
// 名,し,め") has at most 999 bytes. With one-character readings the names
// take 122 characters each; with one-character names the readings 244 each.
Student LongestStudent(int number) {
  Student s;
  s.number = s.seat = std::to_string(number);
  // A name stands in the roster line twice, in the full name and by itself, a reading once, so
  // only half as many characters fit.
  if (number % 2 == 0) {
    s.surname = Repeated(u8"勘解由小路", 122);
    s.givenName = Repeated(u8"寿限無五劫", 122);
    s.kanaSurname = Cp932Literal(u8"か");
    s.kanaGivenName = Cp932Literal(u8"じ");
  } else {
    s.surname = Cp932Literal(u8"東");
    s.givenName = Cp932Literal(u8"海");
    s.kanaSurname = Repeated(u8"ありすがわのみや", 244);
    s.kanaGivenName = Repeated(u8"ふじわらのあそん", 244);
  }
  s.fullName = s.surname + Cp932Literal(u8"　") + s.givenName;
  return s;
}

}  // namespace

AppState ClassOfLongNames(int columns, int rows) {
  std::vector<std::vector<std::string>> grid(static_cast<std::size_t>(rows));
  int number = 0;
  for (auto& row : grid) {
    for (int c = 0; c < columns; ++c) row.push_back(std::to_string(++number));
  }
  AppState state = StateWithGrid(grid);
  state.title = Cp932Literal(u8"１年１組　座席表（５月１日～）");
  // Ten in turn, an even number, so the two kinds of longest student keep their places: numbers 9,
  // 19, … get the long readings, numbers 10, 20, … the long names.
  const std::size_t names = std::size(LongNames) + 2;  // and the two longest
  for (int s = 0; s < number; ++s) {
    if (static_cast<std::size_t>(s) % names >= std::size(LongNames)) {
      state.roster.push_back(LongestStudent(s + 1));
      continue;
    }
    const Name& name = LongNames[static_cast<std::size_t>(s) % names];
    const std::string surname = Cp932Literal(name.surname), given = Cp932Literal(name.givenName);
    state.roster.push_back(Student{std::to_string(s + 1), surname + Cp932Literal(u8"　") + given, surname, given,
                                   Cp932Literal(name.kanaSurname), Cp932Literal(name.kanaGivenName),
                                   std::to_string(s + 1)});
  }
  state.studentCount = number;
  for (int r = 0; r < rows; ++r) {
    // The same row-by-row count that numbered the desks, but from 0: with 5 columns, column 2 of
    // row 1 gets 7, the student numbered 8.
    for (int c = 0; c < columns; ++c) state.SetOccupant(c, r, r * columns + c);
  }
  return state;
}

}  // namespace kumoza::test
