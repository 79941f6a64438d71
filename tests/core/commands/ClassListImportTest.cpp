// Class lists as teachers have them: a school system's CSV and a
// spreadsheet's list, turned into the program's roster file and loaded.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/ClassListImport.h"
#include "core/commands/DialogSteps.h"
#include "core/formats/Csv.h"
#include "core/text/Sjis.h"
#include "core/formats/LineRecord.h"
#include "core/formats/RosterFile.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::Fixture;
using test::SameDocument;
using test::TempFolder;
using ::testing::ElementsAre;

// The tests' own literals are UTF-8, so a cell or message can be compared as a std::string without
// a cast at each place. The roster's fields are CP932 instead; those go through Cp932Literal or
// DecodeCp932.
std::string U(std::u8string_view text) { return Utf8(text); }

TEST(Csv, QuotedFieldsHoldCommasQuotesAndLineBreaks) {
  struct Case {
    const char* name;
    std::string text;
    CsvRows expected;
  };
  // Expected rows follow from counting separators: ",a,," has three commas and so four fields, "",
  // "a", "" and "". A blank line between rows is a row with one empty field, while the line end
  // closing the last row adds nothing, and an empty text gives no row at all. Inside quotes a
  // doubled quote is one quote, so "say ""hi""" becomes say "hi", and separators and line ends
  // there are plain text.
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
    // The whole table is compared at once, so an extra row, a missing empty field or a changed
    // byte each fail the case.
    EXPECT_EQ(ParseCsv(c.text), c.expected);
  }
}

TEST(ClassListColumns, GuessedFromCommonHeadings) {
  struct Case {
    const char* name;
    std::vector<std::string> heading;
    ClassListColumns expected;
  };
  // The numbers follow the order of the checks below: heading row or not, then number, full name,
  // surname, given name, reading, kana surname, kana given name; -1 means the list has no such
  // column. In the first case 学籍番号 in column 0 is passed over and 出席番号 in column 1 becomes the
  // number. In the last one a second number-like heading in column 2 does not displace column 0.
  const Case cases[] = {
      {"school system", {U(u8"学籍番号"), U(u8"出席番号"), U(u8"氏名"), U(u8"フリガナ")}, {true, 1, 2, -1, -1, 3, -1, -1}},
      {"separate columns", {U(u8"番号"), U(u8"姓"), U(u8"名"), U(u8"せい"), U(u8"めい")}, {true, 0, -1, 1, 2, -1, 3, 4}},
      {"name and reading words", {U(u8"名前"), U(u8"よみがな"), U(u8"No.")}, {true, 2, 0, -1, -1, 1, -1, -1}},
      {"readings by part", {U(u8"氏名"), U(u8"ふりがな（姓）"), U(u8"ふりがな（名）")}, {true, -1, 0, -1, -1, -1, 1, 2}},
      {"full-width spaces and letters", {U(u8"出席　番号"), U(u8"氏　名"), U(u8"ＮＯ")}, {true, 0, 1, -1, -1, -1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The one data row is the same for all cases and shorter than most headings, so what tells the
    // cases apart is the heading alone. Each field is compared on its own to show which column was
    // guessed wrong.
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

// With no heading words to go by, column 0 is known by its digits and column 2, all kana, is told
// from the names in column 1. The first row must then count as a student, not as a heading.
TEST(ClassListColumns, WithoutHeadingsTheContentsDecide) {
  CsvRows rows = {{"1", U(u8"山田　太郎"), U(u8"やまだ　たろう")}, {"2", U(u8"佐藤　花子"), U(u8"サトウ　ハナコ")}};
  ClassListColumns got = GuessClassListColumns(rows);
  EXPECT_FALSE(got.headingRow);
  EXPECT_EQ(got.number, 0);
  EXPECT_EQ(got.fullName, 1);
  EXPECT_EQ(got.reading, 2);
  ClassListImport import = ImportClassList(rows, got);
  ASSERT_EQ(import.students.size(), 2u);
  EXPECT_EQ(import.students[1].kanaGivenName, Cp932Literal(u8"はなこ"));
}

// Each list is imported with the guessed columns, compared with the roster
// file expected byte for byte, then saved and loaded as the window does it.
TEST(ClassListImport, SchoolAndSpreadsheetListsBecomeTheExpectedRosters) {
  struct Case {
    const char* file;
    const char* roster;
    bool utf8;
    int students;
    // Rows of the list that give no student; the fixture files contain some on purpose, and losing
    // count of them would hide a student left out.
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
    // A problem would leave the roster text empty, so this comes before the comparison and gives
    // the clearer failure.
    EXPECT_TRUE(import.problems.empty());
    EXPECT_EQ(import.skippedRows, c.skipped);
    const std::string expected = Fixture(c.roster);
    EXPECT_TRUE(SameDocument(expected, import.rosterText));

    // Folder, state and platform are made anew for each list, so the second list cannot pass on
    // the file or the loaded roster of the first.
    TempFolder folder;
    AppState state;
    ScriptedPlatform platform;
    // The answer has no extension, yet the file is read back below as Meibo.csv: saving adds the
    // extension itself.
    platform.saveAnswers.push_back(folder / "Meibo");
    ASSERT_TRUE(SaveAndLoadImportedRoster(state, platform, import));
    ASSERT_EQ(platform.saveDialogs.size(), 1u);
    EXPECT_TRUE(platform.saveDialogs[0].confirmOverwrite);
    EXPECT_EQ(test::ReadFile(folder / "Meibo.csv"), expected);
    // A silent platform means that the load after the save found nothing to complain of, neither
    // numbers nor unreadable lines.
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(state.studentCount, c.students);
    EXPECT_EQ(state.workingFolder, folder.Path());
    EXPECT_TRUE(state.canShowRoster && state.canChooseRuby);
    // Reading a roster file leaves one empty record after the last student, so 4 students make 5
    // records. The loop below compares just the students and stays clear of that record.
    ASSERT_EQ(state.roster.size(), static_cast<std::size_t>(c.students) + 1);
    for (int i = 0; i < c.students; ++i) EXPECT_EQ(state.roster[i], import.students[i]) << "student " << i;
  }
}

// Rows are counted from 1 with the heading included, as the teacher sees them in the spreadsheet:
// the second student stands in row 3, the third in row 4. The emoji has no Shift_JIS code, and a
// comma inside a name would split the field in the roster file. The half-width space in "a b" is
// no problem, hence two problems and not three.
TEST(ClassListImport, ACharacterTheRosterCannotHoldIsShownAndBlocksSaving) {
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
  EXPECT_THAT(messages::ImportRowProblem(import.problems[0]), ::testing::HasSubstr(U(u8"3 行目")));
  // An empty roster text is the sign that the import must not be saved. SaveAndLoadImportedRoster
  // returns false on such an import before it opens a dialog, and the state keeps its zero
  // students.
  EXPECT_TRUE(import.rosterText.empty());

  AppState state;
  ScriptedPlatform platform;
  EXPECT_FALSE(SaveAndLoadImportedRoster(state, platform, import));
  EXPECT_TRUE(platform.saveDialogs.empty());
  EXPECT_EQ(state.studentCount, 0);
}

// What the roster reader would read otherwise than it was written: a line
// break inside a cell starts a new line, Ctrl-Z ends the text, and a line of
// LineRecordLineLimit bytes or more ends the reading. Each blocks saving and
// names its row; the longest line the reader takes whole is saved and read
// back as it was imported.
TEST(ClassListImport, WhatTheRosterReaderWouldReadOtherwiseBlocksSaving) {
  // Both names are half the limit long, and a roster line holds them twice, once joined as the
  // full name and once as separate fields, so the line goes well past the limit.
  const std::string longName(LineRecordLineLimit / 2, 'a');
  struct Case {
    const char* name;
    std::vector<std::string> row;  // 番号, 姓, 名, よみ
    std::string problem;           // a part of the problem's line, empty when none
  };
  // In the last case there is no given name, so the full name equals the surname and 495 letters
  // are written twice. One letter more in the surname would add two bytes and take the line from
  // 999 to 1001.
  const Case cases[] = {
      {"a line break inside the surname", {"1", U(u8"山\n田"), U(u8"太郎"), ""}, U(u8"2 行目: セルの中の改行")},
      {"a CR inside the given name", {"1", U(u8"山田"), U(u8"太\r郎"), ""}, U(u8"2 行目: セルの中の改行")},
      {"Ctrl-Z inside the reading", {"1", U(u8"山田"), U(u8"太郎"), U(u8"やまだ \x1Aたろう")},
       U(u8"2 行目: 制御文字 Ctrl-Z")},
      {"a row too long for one roster line", {"1", longName, longName, ""}, U(u8"2 行目: 名前とふりがなが長すぎて")},
      // "$,10," + 495 + "," + 495 + ",,,": 999 bytes, the longest line read whole.
      {"the longest roster line", {"10", std::string(495, 'a'), "", ""}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The heading is row 1, which makes the tested row 2 in each expected message.
    CsvRows rows = {{U(u8"番号"), U(u8"姓"), U(u8"名"), U(u8"よみ")}, c.row};
    ClassListImport import = ImportClassList(rows, GuessClassListColumns(rows));
    if (!c.problem.empty()) {
      // One problem, although a bad surname or given name also gets into the full name built from
      // it: the same character is not told a second time for the derived field.
      ASSERT_EQ(import.problems.size(), 1u);
      EXPECT_EQ(import.problems[0].row, 2);
      EXPECT_THAT(messages::ImportRowProblem(import.problems[0]), ::testing::HasSubstr(c.problem));
      // The summary must carry the same words as the single line, since both are built from the
      // same problem.
      EXPECT_THAT(messages::ImportSummary(import), ::testing::HasSubstr(c.problem));
      EXPECT_TRUE(import.rosterText.empty());
      continue;
    }
    ASSERT_TRUE(import.problems.empty());
    ASSERT_FALSE(import.rosterText.empty());
    TempFolder folder;
    // The text is written straight to disk, without the save step, so that what follows tests the
    // reader against the text and nothing else.
    test::WriteFile(folder / "Meibo.csv", import.rosterText);
    std::vector<Student> roster;
    ReadReport report;
    // The return value is the number of students, 1, while the roster has 2 records because of the
    // empty one at the end. A line of the full limit would have set tooLongLine and stopped the
    // reading.
    EXPECT_EQ(ReadRosterFile(folder / "Meibo.csv", "Meibo.csv", roster, &report), 1);
    EXPECT_EQ(report.tooLongLine, 0);
    ASSERT_EQ(roster.size(), 2u);
    EXPECT_EQ(roster[0], import.students[0]);
  }
}

TEST(ClassListImport, NamesAndReadingsAreSplitAndReadingsBecomeHiragana) {
  struct Case {
    std::u8string_view name, reading;
    std::u8string_view surname, givenName, kanaSurname, kanaGivenName;
  };
  // Half-width and full-width spaces both split, and runs of them or spaces at the ends count for
  // nothing. Half-width kana are first joined with their marks, so ﾀﾞ becomes だ and ﾍﾟ becomes ぺ.
  // ヴ stays katakana while the small ァ after it turns into ぁ, and the long mark ー is kept. Without
  // a space the whole name goes to the surname and the given name stays empty.
  const Case cases[] = {
      {u8"山田 太郎", u8"ヤマダ タロウ", u8"山田", u8"太郎", u8"やまだ", u8"たろう"},
      {u8"　佐藤　　花子　", u8"ｻﾄｳ　ﾊﾅｺ", u8"佐藤", u8"花子", u8"さとう", u8"はなこ"},
      {u8"ヴァン　ダイク", u8"ｳﾞｧﾝ ﾀﾞｲｸ", u8"ヴァン", u8"ダイク", u8"ヴぁん", u8"だいく"},
      {u8"本田　ペ", u8"ホンダ　ﾍﾟｰ", u8"本田", u8"ペ", u8"ほんだ", u8"ぺー"},
      {u8"一ノ瀬", u8"いちのせ", u8"一ノ瀬", u8"", u8"いちのせ", u8""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.name));
    // The columns are set by hand, not guessed, so a single row without a heading is enough and
    // the splitting is tested apart from the guessing.
    ClassListColumns columns;
    columns.fullName = 0;
    columns.reading = 1;
    ClassListImport import = ImportClassList({{U(c.name), U(c.reading)}}, columns);
    ASSERT_EQ(import.students.size(), 1u);
    const Student& s = import.students[0];
    EXPECT_EQ(s.number, "1");  // no number column: numbered in order
    // Students hold CP932 bytes. They are decoded before comparing, so that a failure prints
    // readable names.
    EXPECT_EQ(DecodeCp932(s.surname), U(c.surname));
    EXPECT_EQ(DecodeCp932(s.givenName), U(c.givenName));
    EXPECT_EQ(DecodeCp932(s.kanaSurname), U(c.kanaSurname));
    EXPECT_EQ(DecodeCp932(s.kanaGivenName), U(c.kanaGivenName));
    std::u8string full = std::u8string(c.surname) + (c.givenName.empty() ? u8"" : u8"　") + std::u8string(c.givenName);
    EXPECT_EQ(DecodeCp932(s.fullName), U(full));
  }
}

TEST(ClassListImport, ShiftJisListsAndFilesThatAreNoListsAreReadAsSuch) {
  TempFolder folder;
  // The second bytes of 表 and ソ in Shift_JIS are 0x5C, the backslash, so a reader that treats that
  // byte as an escape would spoil the quoted name.
  test::WriteFile(folder / "sjis.csv", test::SjisDocument(u8"番号,氏名\n1,\"表　ソ\"\n"));
  ClassListTable table = ReadClassListFile(folder / "sjis.csv", "sjis.csv");
  EXPECT_FALSE(table.utf8);
  EXPECT_THAT(table.rows, ElementsAre(ElementsAre(U(u8"番号"), U(u8"氏名")), ElementsAre("1", U(u8"表　ソ"))));

  // The length 6 is given because the text ends in two zero bytes, which a plain literal would
  // lose. The literal is split after \x7F because the E that follows is a hex digit and would be
  // taken into the escape.
  test::WriteFile(folder / "program", std::string("\x7F" "ELF\0\0", 6));
  EXPECT_THROW(ReadClassListFile(folder / "program", "program"), FileRefusal);
  // A file that opens but is no list and a file that does not open are different exceptions, so
  // callers can tell the user which of the two happened.
  EXPECT_THROW(ReadClassListFile(folder / "missing.csv", "missing.csv"), OpenFailure);
}

// Attendance numbers are made half-width and trimmed; what is then missing,
// not only digits or another row's blocks saving, naming the row.
TEST(ClassListImport, AttendanceNumbersAreCheckedRowByRow) {
  struct Case {
    std::u8string_view number;
    std::u8string_view written;  // as the roster keeps it
    bool problem;
  };
  // The second text is what the preview shows, also for refused numbers: "2番" stays as typed so
  // that it can be recognised. A full-width space alone trims to nothing and counts as missing.
  // "07" keeps its zero.
  const Case cases[] = {
      {u8"４", u8"4", false},   {u8" １２ ", u8"12", false}, {u8"07", u8"07", false},
      {u8"2番", u8"2番", true}, {u8"A-3", u8"A-3", true},    {u8"6.0", u8"6.0", true},
      {u8"-7", u8"-7", true},   {u8"", u8"", true},          {u8"　", u8"", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(U(c.number));
    // The first student has the number 1, which no case trims down to, so the tested number in row
    // 3 cannot fail as a duplicate by accident.
    CsvRows rows = {{U(u8"番号"), U(u8"氏名")}, {"1", U(u8"山田　太郎")}, {U(c.number), U(u8"佐藤　花子")}};
    ClassListImport import = ImportClassList(rows, GuessClassListColumns(rows));
    ASSERT_EQ(import.students.size(), 2u);
    EXPECT_EQ(import.students[1].number, Cp932Literal(c.written));
    EXPECT_EQ(import.rosterText.empty(), c.problem);
    ASSERT_EQ(import.numberProblems.size(), c.problem ? 1u : 0u);
    if (!c.problem) continue;
    EXPECT_EQ(import.numberProblems[0].row, 3);
    EXPECT_THAT(messages::ImportSummary(import), ::testing::HasSubstr(U(u8"3 行目: 出席番号")));
  }

  // This list has no heading, so the students' rows start at 1. The number 5 stands in rows 1 and
  // 3; the later row carries the problem and the message points back to the earlier one.
  CsvRows rows = {{"5", U(u8"德永　健太")}, {"6", U(u8"中村　一")}, {"5", U(u8"大野　彩花")}};
  ClassListImport import = ImportClassList(rows, GuessClassListColumns(rows));
  ASSERT_EQ(import.numberProblems.size(), 1u);
  EXPECT_EQ(import.numberProblems[0].kind, NumberProblem::Kind::Duplicate);
  EXPECT_THAT(messages::ImportSummary(import), ::testing::HasSubstr(U(u8"3 行目: 出席番号 5 は 1 行目と同じです")));
  EXPECT_TRUE(import.rosterText.empty());
  AppState state;
  ScriptedPlatform platform;
  // Troubled numbers stop the saving just as troubled characters do, through the same empty roster
  // text and before any dialog opens.
  EXPECT_FALSE(SaveAndLoadImportedRoster(state, platform, import));
  EXPECT_TRUE(platform.saveDialogs.empty());
}

TEST(ClassListImport, NamesAndReadingsWithoutASpaceAreToldButCanBeSaved) {
  CsvRows rows = {{U(u8"番号"), U(u8"氏名"), U(u8"ふりがな")},
                  {"1", U(u8"山田太郎"), U(u8"やまだたろう")},
                  {"2", U(u8"佐藤　花子"), U(u8"さとう　はなこ")},
                  {"3", U(u8"鈴木　一"), U(u8"すずきはじめ")}};
  // The heading is row 1, so the students are in rows 2 to 4. Row 2 lacks the space in both cells,
  // row 4 only in its reading, which gives the lists {2} and {2, 4}.
  ClassListImport import = ImportClassList(rows, GuessClassListColumns(rows));
  EXPECT_THAT(import.unsplitNames, ElementsAre(2));
  EXPECT_THAT(import.unsplitReadings, ElementsAre(2, 4));
  EXPECT_EQ(import.students[0].surname, Cp932Literal(u8"山田太郎"));
  EXPECT_EQ(import.students[0].givenName, "");
  const std::string summary = messages::ImportSummary(import);
  EXPECT_THAT(summary, ::testing::HasSubstr(U(u8"2 行目: 氏名に空白がない")));
  EXPECT_THAT(summary, ::testing::HasSubstr(U(u8"2、4 行目: ふりがなに空白がない")));
  EXPECT_THAT(summary, ::testing::HasSubstr(U(u8"姓の上に付き")));
  // Unlike a problem, a missing space leaves the roster text in place: the name is complete, it
  // merely stands undivided in the surname.
  EXPECT_FALSE(import.rosterText.empty());
}

// Spreadsheets also export with tabs, semicolons, and as UTF-16 with tabs
// ("Unicode テキスト"): each gives the same table as the comma list.
TEST(ClassListImport, SeparatorsAndUtf16AreRecognised) {
  const CsvRows expected = {{U(u8"出席番号"), U(u8"氏名"), U(u8"ふりがな")},
                            {"1", U(u8"髙橋　﨑子"), U(u8"たかはし　さきこ")},
                            {"2", U(u8"佐藤　\"花子\""), U(u8"さとう")}};
  // The byte order mark comes first, then two bytes for each unit. For the digit 1, U+0031,
  // little-endian gives 31 00 and big-endian 00 31.
  auto utf16 = [](std::u16string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t unit : text) {
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? std::string{high, low} : std::string{low, high};
    }
    return bytes;
  };
  // This text uses CR LF where the UTF-8 cases use LF; the rows must come out the same.
  const std::u16string tabs = u"出席番号\t氏名\tふりがな\r\n1\t髙橋　﨑子\tたかはし　さきこ\r\n2\t\"佐藤　\"\"花子\"\"\"\tさとう\r\n";
  struct Case {
    const char* name;
    std::string bytes;
    char separator;
    bool utf16;
  };
  const Case cases[] = {
      {"comma", U(u8"出席番号,氏名,ふりがな\n1,髙橋　﨑子,たかはし　さきこ\n2,\"佐藤　\"\"花子\"\"\",さとう\n"), ',', false},
      {"tab", U(u8"出席番号\t氏名\tふりがな\n1\t髙橋　﨑子\tたかはし　さきこ\n2\t\"佐藤　\"\"花子\"\"\"\tさとう\n"), '\t', false},
      {"semicolon", U(u8"出席番号;氏名;ふりがな\n1;髙橋　﨑子;たかはし　さきこ\n2;\"佐藤　\"\"花子\"\"\";さとう\n"), ';', false},
      {"UTF-16 little-endian with tabs", utf16(tabs, false), '\t', true},
      {"UTF-16 big-endian with tabs", utf16(tabs, true), '\t', true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    test::WriteFile(folder / "list.txt", c.bytes);
    ClassListTable table = ReadClassListFile(folder / "list.txt", "list.txt");
    EXPECT_EQ(table.separator, c.separator);
    EXPECT_EQ(table.utf16, c.utf16);
    // One expected table serves all cases, so neither the separator nor the encoding may leave a
    // trace in the cells, not even the byte order mark in the first heading.
    EXPECT_EQ(table.rows, expected);
    ClassListImport import = ImportClassList(table.rows, GuessClassListColumns(table.rows));
    EXPECT_EQ(import.students.size(), 2u);
    EXPECT_FALSE(import.rosterText.empty());
  }

  TempFolder folder;
  test::WriteFile(folder / "odd.txt", std::string("\xFF\xFE" "1\0,", 5));  // cut in the middle of a character
  EXPECT_THROW(ReadClassListFile(folder / "odd.txt", "odd.txt"), FileRefusal);
  // After the mark, 3D D8 is the unit D83D, the first half of a pair, and 61 00 is the letter a,
  // which cannot complete it. The literal is split so that the a is not read as part of the hex
  // escape.
  test::WriteFile(folder / "half.txt", std::string("\xFF\xFE\x3D\xD8" "a\0", 6));  // a surrogate without its pair
  EXPECT_THROW(ReadClassListFile(folder / "half.txt", "half.txt"), FileRefusal);
}

// A Shift_JIS list is split first and each field then decoded on its own:
// quotes taken out of a field join the bytes around them.
TEST(Csv, Cp932FieldsAreDecodedEachAsAWhole) {
  struct Case {
    const char* name;
    std::string text;
    CsvRows expected;
  };
  // In the second case the quotes vanish and leave 81 40, the full-width space. In the third the
  // doubled quote leaves 81 22 40; 22 cannot follow a lead byte, so a replacement character is
  // shown and then "@ as plain text. In the fourth the comma ends the field before 82 finds a
  // partner, and decoding the line as a whole would not be bound by that.
  const Case cases[] = {
      {"names and a reading", "\x8eR\x93\x63\x81\x40\x91\xbe\x98\x59,\"\xd4\xcf\xc0\xde\"\r\n",
       {{U(u8"山田　太郎"), U(u8"ﾔﾏﾀﾞ")}}},
      {"a lead byte and the byte after a closing quote make one character", "\"\x81\"\x40,x", {{U(u8"　"), "x"}}},
      {"a doubled quote after a lead byte", "\"\x81\"\"\x40\"", {{U(u8"\uFFFD") + "\"@"}}},
      {"a lead byte at the end of a field", "a\x82,\x82\xa0", {{U(u8"a\uFFFD"), U(u8"あ")}}},
      {"bytes that are no character, as the decoder shows them", "\xff\x80\xa0,\x81", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // This is the reference: split the raw bytes, then decode field by field. ParseCp932Csv must
    // give the same table for every text.
    CsvRows decoded = ParseCsv(c.text);
    for (auto& row : decoded) {
      for (auto& field : row) field = DecodeCp932(field);
    }
    EXPECT_EQ(ParseCp932Csv(c.text), decoded);
    // The case without expected rows relies on the comparison above alone; the others are also
    // checked against fixed text, in case both ways go wrong alike.
    if (!c.expected.empty()) EXPECT_EQ(ParseCp932Csv(c.text), c.expected);
  }
}

// Attendance numbers are told apart as written: "07" is not "7", and a
// number too long for any class is still compared whole.
TEST(ClassListImport, SharedNumbersAreComparedAsWritten) {
  // Twenty-one digits do not fit into 64 bits. If numbers were parsed and capped, the 22-digit
  // number of row 7 would become a duplicate of row 5; compared as text, just row 8 does.
  const std::string longNumber = "123456789012345678901";
  const std::vector<NumberAt> numbers = {{2, "7"},  {3, "07"}, {4, "7"},        {5, longNumber},
                                         {6, "12345678901234567"}, {7, longNumber + "0"}, {8, longNumber},
                                         {9, "12345678901234567"}, {10, ""}, {11, "1a"}};
  // Problems come in the order of the rows and each duplicate names the first row with that
  // number, so row 4 points to row 2. The first holder is not listed itself. An empty or non-digit
  // number has no earlier row, and firstRow is 0.
  const std::vector<NumberProblem> problems = FindNumberProblems(numbers);
  ASSERT_EQ(problems.size(), 5u);
  auto is = [](const NumberProblem& p, NumberProblem::Kind kind, int row, int firstRow) {
    return p.kind == kind && p.row == row && p.firstRow == firstRow;
  };
  EXPECT_TRUE(is(problems[0], NumberProblem::Kind::Duplicate, 4, 2));
  EXPECT_TRUE(is(problems[1], NumberProblem::Kind::Duplicate, 8, 5));
  EXPECT_TRUE(is(problems[2], NumberProblem::Kind::Duplicate, 9, 6));
  EXPECT_TRUE(is(problems[3], NumberProblem::Kind::Empty, 10, 0));
  EXPECT_TRUE(is(problems[4], NumberProblem::Kind::NotANumber, 11, 0));
}

// A name or reading with characters the roster cannot hold names each
// character once for its row, the full name's first, the preview keeping
// what converts.
TEST(ClassListImport, ProblemsOfANameAreToldOnceInTheOrderOfTheFields) {
  CsvRows rows = {{U(u8"番号"), U(u8"姓"), U(u8"名"), U(u8"よみ")},
                  {"1", U(u8"山😀"), U(u8"太\xE3"), U(u8"ﾔﾏﾀﾞ,😀 ﾀﾛｳ")}};
  // The full name is checked first, joined from surname and given name, and the reading last. The
  // 😀 in the reading adds no second entry, as the surname has already told it, and the comma,
  // found just in the reading, ends the list.
  ClassListImport import = ImportClassList(rows, GuessClassListColumns(rows));
  std::vector<std::string> told;
  for (const ImportProblem& p : import.problems) told.push_back(p.character);
  EXPECT_THAT(told, ElementsAre(U(u8"😀"), "\xE3", "\xE3", ","));
  ASSERT_EQ(import.students.size(), 1u);
  // Each field drops what cannot be converted and keeps the rest, so the preview still shows which
  // student is meant. Dropping the comma and the emoji from ﾔﾏﾀﾞ,😀 leaves やまだ, and the space after
  // them still divides the reading.
  EXPECT_EQ(import.students[0].fullName, Cp932Literal(u8"山　太"));
  EXPECT_EQ(import.students[0].surname, Cp932Literal(u8"山"));
  EXPECT_EQ(import.students[0].kanaSurname, Cp932Literal(u8"やまだ"));
  EXPECT_EQ(import.students[0].kanaGivenName, Cp932Literal(u8"たろう"));
  EXPECT_TRUE(import.rosterText.empty());
}

TEST(ClassListImport, MoreStudentsThanAClassroomHasDesksAreToldWithProgress) {
  // The heading and 200 students with the numbers 1 to 200, none shared, so the class size is the
  // one thing there is to tell.
  CsvRows rows = {{U(u8"番号"), U(u8"氏名")}};
  for (int k = 1; k <= 200; ++k) rows.push_back({std::to_string(k), U(u8"生徒　") + std::to_string(k)});
  std::vector<std::pair<std::size_t, std::size_t>> told;
  ClassListImport import = ImportClassList(rows, GuessClassListColumns(rows),
                                           [&](std::size_t done, std::size_t total) { told.emplace_back(done, total); });
  EXPECT_EQ(import.students.size(), 200u);
  EXPECT_THAT(messages::ImportSummary(import), ::testing::HasSubstr(U(u8"生徒が 200 人います。教室の机は最大 144 個")));
  EXPECT_FALSE(import.rosterText.empty());  // a teacher may still save it
  ASSERT_FALSE(told.empty());
  // The last call must report done equal to total, or a progress bar would stop short of its end.
  // Between calls the count may stand still but not go back.
  EXPECT_EQ(told.back().first, told.back().second);
  for (std::size_t k = 1; k < told.size(); ++k) EXPECT_LE(told[k - 1].first, told[k].first);

  rows.resize(145);  // 144 students: a full classroom says nothing
  EXPECT_THAT(messages::ImportSummary(ImportClassList(rows, GuessClassListColumns(rows))),
              ::testing::Not(::testing::HasSubstr(U(u8"教室の机"))));
}

}  // namespace
}  // namespace kumoza
