// Class lists as teachers have them: a school system's CSV and a
// spreadsheet's list, turned into the program's roster file and loaded.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "core/AppState.h"
#include "core/ClassListImport.h"
#include "core/Commands.h"
#include "core/Csv.h"
#include "core/Sjis.h"
#include "support/FakePlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::FakePlatform;
using test::Fixture;
using test::SameDocument;
using test::TempFolder;
using ::testing::ElementsAre;

// In C++20 u8 literals are char8_t and do not convert to std::string, which the expected UTF-8
// texts are compared as.
std::string U(std::u8string_view text) { return Utf8(text); }

TEST(Csv, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
  struct Case {
    const char* name;
    std::string text;
    CsvRows expected;
  };
  // A blank line is a row with one empty field, while empty text has no rows at all. In the
  // Shift_JIS case the second byte of both characters is 0x5C, the ASCII backslash, which must not
  // act as an escape.
  const Case cases[] = {
      {"plain, CR LF, no line end at the end", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a line end after the last row adds no row", "a\nb\n", {{"a"}, {"b"}}},
      {"lone CR ends a row", "a\rb", {{"a"}, {"b"}}},
      {"comma, doubled quote and CR LF inside quotes", "\"x,y\",\"say \"\"hi\"\"\",\"1\r\n2\"\r\nz",
       {{"x,y", "say \"hi\"", "1\r\n2"}, {"z"}}},
      {"empty fields keep their places", ",a,,\r\n", {{"", "a", "", ""}}},
      {"a blank line between rows", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
      {"bytes after a closing quote belong to the field", "\"ab\"c,d", {{"abc", "d"}}},
      {"a quote left open takes the rest", "\"a,b\nc", {{"a,b\nc"}}},
      {"Shift_JIS bytes pass unchanged", "\x95\x5C,\x83\x5C\r\n", {{"\x95\x5C", "\x83\x5C"}}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseCsv(c.text), c.expected);
  }
}

TEST(ClassListColumns, GuessedFromCommonHeadings) {
  struct Case {
    const char* name;
    std::vector<std::string> heading;
    ClassListColumns expected;
  };
  // The numbers after headingRow are column indices, counted from 0, with -1 where the list has no
  // such column. The school list takes 出席番号 although 学籍番号 stands before it. In the last case
  // spaces inside a heading are ignored, and 出席番号 at 0 is chosen over ＮＯ at 2.
  const Case cases[] = {
      {"school system", {U(u8"学籍番号"), U(u8"出席番号"), U(u8"氏名"), U(u8"フリガナ")}, {true, 1, 2, -1, -1, 3, -1, -1}},
      {"separate columns", {U(u8"番号"), U(u8"姓"), U(u8"名"), U(u8"せい"), U(u8"めい")}, {true, 0, -1, 1, 2, -1, 3, 4}},
      {"name and reading words", {U(u8"名前"), U(u8"よみがな"), U(u8"No.")}, {true, 2, 0, -1, -1, 1, -1, -1}},
      {"readings by part", {U(u8"氏名"), U(u8"ふりがな（姓）"), U(u8"ふりがな（名）")}, {true, -1, 0, -1, -1, -1, 1, 2}},
      {"full-width spaces and letters", {U(u8"出席　番号"), U(u8"氏　名"), U(u8"ＮＯ")}, {true, 0, 1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ClassListColumns got = GuessClassListColumns({c.heading, {"1", "x"}});
    EXPECT_EQ(got.headingRow, c.expected.headingRow);
    EXPECT_EQ(got.number, c.expected.number);
    EXPECT_EQ(got.fullName, c.expected.fullName);
    EXPECT_EQ(got.surname, c.expected.surname);
    EXPECT_EQ(got.givenName, c.expected.givenName);
    EXPECT_EQ(got.reading, c.expected.reading);
    EXPECT_EQ(got.kanaSurname, c.expected.kanaSurname);
    EXPECT_EQ(got.kanaGivenName, c.expected.kanaGivenName);
  }
}

TEST(ClassListColumns, WithoutHeadingsTheContentsDecide) {
  // Kanji in column 1 and kana in column 2 tell the name from the reading; one reading is
  // hiragana, the other katakana, and the guess must cope with both.
  CsvRows rows = {{"1", U(u8"山田　太郎"), U(u8"やまだ　たろう")}, {"2", U(u8"佐藤　花子"), U(u8"サトウ　ハナコ")}};
  ClassListColumns got = GuessClassListColumns(rows);
  EXPECT_FALSE(got.headingRow);
  EXPECT_EQ(got.number, 0);
  EXPECT_EQ(got.fullName, 1);
  EXPECT_EQ(got.reading, 2);
  // With headingRow false the first row is a student too, so two are expected. Names are kept in
  // CP932, hence sjis() around the reading that ハナコ was turned into.
  ClassListImport import = ImportClassList(rows, got);
  ASSERT_EQ(import.students.size(), 2u);
  EXPECT_EQ(import.students[1].kanaGivenName, sjis(u8"はなこ"));
}

// Each list is imported with the guessed columns, compared with the roster
// file expected byte for byte, then saved and loaded as the window does it.
TEST(ClassListImport, SchoolAndSpreadsheetListsBecomeTheExpectedRosters) {
  struct Case {
    const char* file;
    const char* roster;
    bool utf8;
    int students;
    int skipped;
  };
  const Case cases[] = {
      {"import-school.csv", "import-school-roster.csv", true, 4, 2},
      {"import-spreadsheet.csv", "import-spreadsheet-roster.csv", true, 4, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ClassListTable table = ReadClassListFile(std::string(KUMOZA_FIXTURES) + "/" + c.file, c.file);
    EXPECT_EQ(table.utf8, c.utf8);
    ClassListImport import = ImportClassList(table.rows, GuessClassListColumns(table.rows));
    EXPECT_TRUE(import.problems.empty());
    EXPECT_EQ(import.skippedRows, c.skipped);
    const std::string expected = Fixture(c.roster);
    EXPECT_TRUE(SameDocument(expected, import.rosterText));

    TempFolder folder;
    AppState state;
    FakePlatform platform;
    // The answer has no extension, yet the file is read back as Meibo.csv, so saving must add it.
    platform.saveAnswers.push_back(folder / "Meibo");
    ASSERT_TRUE(SaveAndLoadImportedRoster(state, platform, import));
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_TRUE(platform.saveDialogs[0].confirmOverwrite);
    EXPECT_EQ(test::ReadFile(folder / "Meibo.csv"), expected);
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(state.studentCount, c.students);
    EXPECT_EQ(state.workingFolder, folder.Path());
    EXPECT_TRUE(state.canShowRoster && state.canChooseRuby);
    // The loaded roster has one record more than there are students, so the comparison below stops
    // at c.students and leaves the last one out.
    ASSERT_EQ(state.roster.size(), static_cast<std::size_t>(c.students) + 1);
    for (int i = 0; i < c.students; ++i) EXPECT_EQ(state.roster[i], import.students[i]) << "student " << i;
  }
}

TEST(ClassListImport, ACharacterTheRosterCannotHoldIsShownAndBlocksSaving) {
  // The star has no CP932 code, and a comma would split a field of the roster file. Problem rows
  // count from 1 with the heading included, so the second student is in row 3.
  CsvRows rows = {{U(u8"番号"), U(u8"氏名"), U(u8"ふりがな")},
                  {"1", U(u8"山田　太郎"), U(u8"やまだ　たろう")},
                  {"2", U(u8"星野　光🌟"), U(u8"ほしの　ひかる")},
                  {"3", U(u8"A,B　C"), "a b"}};
  ClassListImport import = ImportClassList(rows, GuessClassListColumns(rows));
  ASSERT_EQ(import.problems.size(), 2u);
  EXPECT_EQ(import.problems[0].row, 3);
  EXPECT_EQ(import.problems[0].character, U(u8"🌟"));
  EXPECT_EQ(import.problems[1].row, 4);
  EXPECT_EQ(import.problems[1].character, ",");
  EXPECT_THAT(ImportProblemText(import.problems[0]), ::testing::HasSubstr(U(u8"3 行目")));
  // No partial roster is offered: a single bad character leaves the whole text empty, and saving
  // then returns false before a dialog opens.
  EXPECT_TRUE(import.rosterText.empty());

  AppState state;
  FakePlatform platform;
  EXPECT_FALSE(SaveAndLoadImportedRoster(state, platform, import));
  EXPECT_TRUE(platform.saveDialogs.empty());
  EXPECT_EQ(state.studentCount, 0);
}

TEST(ClassListImport, NamesAndReadingsAreSplitAndReadingsBecomeHiragana) {
  struct Case {
    std::u8string_view name, reading;
    std::u8string_view surname, givenName, kanaSurname, kanaGivenName;
  };
  // Runs of half-width or full-width spaces separate the parts, and those at the ends are dropped;
  // with no space the whole name is the surname. A half-width kana and its voicing mark join into
  // one character, so ﾍﾟｰ becomes ぺー. ヴ stays katakana because CP932 has no hiragana for it, so
  // ヴァン gives ヴぁん.
  const Case cases[] = {
      {u8"山田 太郎", u8"ヤマダ タロウ", u8"山田", u8"太郎", u8"やまだ", u8"たろう"},
      {u8"　佐藤　　花子　", u8"ｻﾄｳ　ﾊﾅｺ", u8"佐藤", u8"花子", u8"さとう", u8"はなこ"},
      {u8"ヴァン　ダイク", u8"ｳﾞｧﾝ ﾀﾞｲｸ", u8"ヴァン", u8"ダイク", u8"ヴぁん", u8"だいく"},
      {u8"本田　ペ", u8"ホンダ　ﾍﾟｰ", u8"本田", u8"ペ", u8"ほんだ", u8"ぺー"},
      {u8"一ノ瀬", u8"いちのせ", u8"一ノ瀬", u8"", u8"いちのせ", u8""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.name));
    // Only two columns are set below; the single row must count as a student, so this relies on
    // the default being no heading row.
    ClassListColumns columns;
    columns.fullName = 0;
    columns.reading = 1;
    ClassListImport import = ImportClassList({{U(c.name), U(c.reading)}}, columns);
    ASSERT_EQ(import.students.size(), 1u);
    const Seito& s = import.students[0];
    EXPECT_EQ(s.number, "1");  // no number column: numbered in order
    EXPECT_EQ(DecodeCp932(s.surname), U(c.surname));
    EXPECT_EQ(DecodeCp932(s.givenName), U(c.givenName));
    EXPECT_EQ(DecodeCp932(s.kanaSurname), U(c.kanaSurname));
    EXPECT_EQ(DecodeCp932(s.kanaGivenName), U(c.kanaGivenName));
    // The parts are rejoined with one full-width space, whatever stood between them in the list; a
    // surname alone gets no space after it.
    std::u8string full = std::u8string(c.surname) + (c.givenName.empty() ? u8"" : u8"　") + std::u8string(c.givenName);
    EXPECT_EQ(DecodeCp932(s.fullName), U(full));
  }
}

TEST(ClassListImport, ShiftJisListsAndFilesThatAreNoListsAreReadAsSuch) {
  TempFolder folder;
  // 表 and ソ both end in byte 0x5C, here inside a quoted field, and must come back whole once
  // decoded to UTF-8.
  test::WriteFile(folder / "sjis.csv", test::SjisDocument(u8"番号,氏名\n1,\"表　ソ\"\n"));
  ClassListTable table = ReadClassListFile(folder / "sjis.csv", "sjis.csv");
  EXPECT_FALSE(table.utf8);
  EXPECT_THAT(table.rows, ElementsAre(ElementsAre(U(u8"番号"), U(u8"氏名")), ElementsAre("1", U(u8"表　ソ"))));

  // The length is passed so that the two NUL bytes are kept, and the literal is split because
  // \x7FE would be read as one escape. A file that opens but is no list is refused; a missing one
  // is an open failure.
  test::WriteFile(folder / "program", std::string("\x7F" "ELF\0\0", 6));
  EXPECT_THROW(ReadClassListFile(folder / "program", "program"), FileRefusal);
  EXPECT_THROW(ReadClassListFile(folder / "missing.csv", "missing.csv"), OpenFailure);
}

}  // namespace
}  // namespace kumoza
