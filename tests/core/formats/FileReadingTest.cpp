// Reading the files teachers really choose: pipes and devices, programs,
// names without an extension, spreadsheet exports, UTF-8 class lists.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <functional>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatNumbering.h"
#include "core/formats/SeatNumberFile.h"
#include "core/text/Sjis.h"
#include "core/formats/RosterFile.h"
#include "core/formats/NumberNameFile.h"
#include "support/ChildProcess.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::ScriptedPlatform;
using test::TempFolder;
using test::WriteFile;
using ::testing::HasSubstr;

using Command = std::function<void(AppState&, Platform&)>;

// A class already at work: roster loaded and shown, a seat typed, a title.
AppState ClassAtWork() {
  AppState state;
  // ReadRosterFile fills the roster but only returns the number of students, so the caller has to
  // store the count.
  state.studentCount =
      ReadRosterFile(std::string(KUMOZA_FIXTURES) + "/roster-small.csv", "roster-small.csv", state.roster);
  state.canShowRoster = state.canOutput = true;
  ShowRoster(state);
  // These values differ from an empty state, so a load that resets or overwrites them is caught by
  // ExpectUnchanged.
  state.entryList.Set(1, 1, "12");
  state.seatGrid.Set(0, 0, "12");
  state.title = "t";
  return state;
}

// The first argument must be copied before the command runs. The row count is compared as well as
// the cells, so a resized entry list counts as a change even if the texts are equal.
void ExpectUnchanged(const AppState& before, const AppState& after) {
  EXPECT_EQ(after.roster, before.roster);
  EXPECT_EQ(after.studentCount, before.studentCount);
  EXPECT_EQ(after.entryList.cells, before.entryList.cells);
  EXPECT_EQ(after.entryList.rows, before.entryList.rows);
  EXPECT_EQ(after.seatGrid.cells, before.seatGrid.cells);
  EXPECT_EQ(after.columns, before.columns);
  EXPECT_EQ(after.title, before.title);
  EXPECT_EQ(after.canShowRoster, before.canShowRoster);
  EXPECT_EQ(after.canAssemble, before.canAssemble);
  EXPECT_EQ(after.canChooseRuby, before.canChooseRuby);
}

std::string Utf8Bytes(std::u8string_view text) { return Utf8(text); }

// Opening a pipe for reading normally blocks until something opens it for writing, and /dev/zero
// never reaches an end. Both must therefore be turned down before any attempt to read them
// through.
TEST(FileReading, PipesAndDevicesGetTheOpenErrorWithoutWaiting) {
#ifdef _WIN32
  GTEST_SKIP() << "named pipes and /dev are POSIX only";
#else
  TempFolder folder;
  ASSERT_EQ(::mkfifo((folder / "pipe.csv").c_str(), 0644), 0);
  // The path given to the dialog, and the bare name the error must show in its place.
  const std::pair<std::string, std::string> chosen[] = {{folder / "pipe.csv", "pipe.csv"}, {"/dev/zero", "zero"}};
  for (const auto& [path, bareName] : chosen) {
    SCOPED_TRACE(path);
    // In a child with an alarm: a reader that waits on the pipe ends the
    // child instead of hanging the tests.
    test::ChildResult child = test::RunInChild([] { ::alarm(20); return 0; }, [&](int fd) {
      AppState state;
      ScriptedPlatform platform;
      platform.openAnswers.push_back(path);
      // Answers the retry question with Cancel, so the command gives up instead of trying the same
      // path again.
      platform.retryAnswers.push_back(false);
      OpenRoster(state, platform);
      // The child has its own memory, so the texts it was shown reach the parent only through this
      // descriptor.
      for (const auto& text : platform.retryTexts) test::WriteToFd(fd, text);
      return state.canShowRoster ? 1 : 0;
    });
    EXPECT_EQ(child.exitCode, 0) << "the child hung or loaded the roster";
    // The output is compared whole, so a second prompt would fail the test as well as a wrong
    // name.
    EXPECT_EQ(child.output, messages::FileDoesNotOpen(bareName));
  }
#endif
}

TEST(FileReading, BinaryFilesAndUnholdableCharactersAreRefusedBeforeAnythingChanges) {
  const std::string emoji = "\xF0\x9F\x98\x80";  // U+1F600, no CP932 code
  struct Case {
    const char* name;
    Command command;
    std::string bytes;
    std::vector<std::string> mentions;  // what the message must name
  };
  // (Not "nul.*": Windows reserves device names whatever their extension.)
  const Case cases[] = {
      {"program.csv", OpenRoster, "$,1,A,A,,a,\r\n\x7F" "ELF\x02\x01\x01" + std::string(1, '\0') + "\x03", {"program.csv", "テキストファイルではない"}},
      {"nul-byte.zbn", LoadSeatNumbers, "D,x\r\nC,3\r\n" + std::string(1, '\0'), {"nul-byte.zbn", "テキストファイルではない"}},
      {"nul-byte.csv", LoadNumberNames, "C,3\r\nR,2\r\n$,1,2,A" + std::string(1, '\0') + "\r\n", {"nul-byte.csv"}},
      {"emoji.csv", OpenRoster,
       Utf8Bytes(u8"$,1,山田　太郎,山田,太郎,やまだ,たろう\n$,2,佐藤　花子,佐藤,花子,さとう,はなこ\n$,3,星") + emoji + "\n",
       {"emoji.csv", "3 行目", emoji, "U+1F600"}},
      {"emoji-bom.csv", LoadNumberNames, "\xEF\xBB\xBF" "C,3\r\nR,2\r\n$,1,2," + emoji + "\r\n",
       {"emoji-bom.csv", "3 行目", emoji}},
      {"broken-bom.csv", OpenRoster, "\xEF\xBB\xBF$,1,A\r\n$,2,\x82\xA0\r\n", {"broken-bom.csv", "2 行目", "UTF-8"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    WriteFile(folder / c.name, c.bytes);
    AppState state = ClassAtWork();
    // A full copy taken before the command, because the command works on the state in place.
    const AppState before = state;
    ScriptedPlatform platform;
    platform.openAnswers.push_back(folder / c.name);
    c.command(state, platform);

    // The retry question belongs to files that do not open. These open but cannot be used, so the
    // teacher gets one plain message and no retry.
    EXPECT_TRUE(platform.retryTexts.empty());
    ASSERT_EQ(platform.messages.size(), 1u);
    for (const auto& mention : c.mentions) EXPECT_THAT(platform.messages[0], HasSubstr(mention));
    ExpectUnchanged(before, state);
  }
}

// Each file has a different number of students, so the count tells which one was opened. "meibo"
// exists and gives 1, although meibo.csv lies beside it with 2; "typed" does not exist, so
// typed.csv is read and gives 3.
TEST(FileReading, AnExistingFileIsOpenedUnderTheNameChosen) {
  TempFolder folder;
  WriteFile(folder / "meibo", "$,1,A\r\n");
  WriteFile(folder / "meibo.csv", "$,1,B\r\n$,2,C\r\n");
  WriteFile(folder / "typed.csv", "$,1,A\r\n$,2,B\r\n$,3,C\r\n");
  const std::pair<const char*, int> cases[] = {{"meibo", 1}, {"meibo.csv", 2}, {"typed", 3}};
  for (const auto& [name, students] : cases) {
    SCOPED_TRACE(name);
    AppState state;
    ScriptedPlatform platform;
    platform.openAnswers.push_back(folder / name);
    OpenRoster(state, platform);
    EXPECT_TRUE(platform.retryTexts.empty());
    EXPECT_EQ(state.studentCount, students);
  }
}

// A student line starts with a bare $. In quoted.csv the $ is inside quotation marks and in
// school.csv the lines start with the number itself, so neither file yields a student.
TEST(FileReading, ARosterWithoutStudentLinesSaysSoAndPointsToTheImport) {
  const std::pair<const char*, std::string> cases[] = {
      {"empty.csv", ""},
      {"quoted.csv", Utf8Bytes(u8"\"$\",\"1\",\"山田　太郎\",\"山田\",\"太郎\",\"やまだ\",\"たろう\"\r\n")},
      {"school.csv", test::SjisDocument(u8"出席番号,氏名,フリガナ\n1,山田　太郎,ヤマダ　タロウ\n")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    TempFolder folder;
    WriteFile(folder / name, bytes);
    AppState state;
    ScriptedPlatform platform;
    platform.openAnswers.push_back(folder / name);
    OpenRoster(state, platform);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_THAT(platform.messages[0], HasSubstr(name));
    EXPECT_THAT(platform.messages[0], HasSubstr("生徒の行"));
    EXPECT_THAT(platform.messages[0], HasSubstr("「名簿の取り込み…」"));
    EXPECT_EQ(state.studentCount, 0);
    // The roster still counts as loaded, with no students in it: the message informs but does not
    // undo the opening.
    EXPECT_TRUE(state.canShowRoster);
  }
}

// ------------------------------------------------------------ UTF-8

TEST(FileReading, Utf8RostersAreReadAsCp932) {
  // The line endings are mixed on purpose, and the % line is no student, so four lines give three
  // records.
  const std::string lines = Utf8Bytes(
      u8"%,出席番号,氏名\r\n"
      u8"$,1,髙橋　一郎,髙橋,一郎,たかはし,いちろう\r\n"
      u8"$,2,山﨑　花子,山﨑,花子,やまさき,はなこ\n"
      u8"$,3,ｶﾅ　〜,ｶﾅ,〜,かな,から\r\n");
  // Bytes are spelled out where the exact code matters: 髙 is FB FC, 﨑 is FA B1, and half-width
  // kana take one byte each. The last, empty record follows the students and is not in the
  // returned count of 3.
  const std::vector<Student> expected = {
      {"1", "\xFB\xFC\x8B\xB4\x81\x40\x88\xEA\x98\x59", "\xFB\xFC\x8B\xB4", Cp932Literal(u8"一郎"), Cp932Literal(u8"たかはし"),
       Cp932Literal(u8"いちろう"), ""},
      {"2", Cp932Literal(u8"山") + "\xFA\xB1" + Cp932Literal(u8"　花子"), Cp932Literal(u8"山") + "\xFA\xB1", Cp932Literal(u8"花子"), Cp932Literal(u8"やまさき"),
       Cp932Literal(u8"はなこ"), ""},
      {"3", "\xB6\xC5\x81\x40\x81\x60", "\xB6\xC5", "\x81\x60", Cp932Literal(u8"かな"), Cp932Literal(u8"から"), ""},
      {},
  };
  // The second round has no mark, so the encoding must be recognised from the content alone.
  for (const char* start : {"\xEF\xBB\xBF", ""}) {
    SCOPED_TRACE(*start ? "with byte-order mark" : "without byte-order mark");
    TempFolder folder;
    WriteFile(folder / "class.csv", start + lines);
    std::vector<Student> roster;
    EXPECT_EQ(ReadRosterFile(folder / "class.csv", "class.csv", roster), 3);
    EXPECT_EQ(roster, expected);
  }
}

TEST(FileReading, Utf8NumberNameFilesAreReadAsCp932) {
  TempFolder folder;
  // R,2 counts the heading row too, which leaves one student. The seat, 7, stands between the
  // number and the full name, unlike in a roster file.
  WriteFile(folder / "BanName.csv", Utf8Bytes(u8"C,3\r\nR,2\r\n%,番,席,名,\r\n$,1,7,髙橋　一郎,髙橋,一郎,たかはし,いちろう\r\n"));
  AppState state;
  ReadNumberNameFile(state, folder / "BanName.csv", "BanName.csv");
  // No empty record follows the students here, unlike after ReadRosterFile.
  ASSERT_EQ(state.roster.size(), 1u);
  EXPECT_EQ(state.roster[0].surname, "\xFB\xFC\x8B\xB4");
  EXPECT_EQ(state.entryList.At(2, 1), "\xFB\xFC\x8B\xB4\x81\x40\x88\xEA\x98\x59");
}

TEST(FileReading, Utf8IsDecidedByTheWholeFileAndReadPieceByPiece) {
  // A long file: the reader holds it in pieces, so characters fall across
  // the pieces' edges. Each line "$,n,髙…" is 3-byte characters after ASCII.
  std::string text;
  std::vector<std::string> names;
  for (int i = 1; text.size() < 300000; ++i) {
    std::string name;
    // Names run from 2 to 14 kanji, 6 to 42 bytes, so the line lengths vary and the characters do
    // not fall at the same place in every piece.
    for (int k = 0; k < i % 7 + 1; ++k) name += Utf8Bytes(u8"髙﨑");
    text += "$," + std::to_string(i) + "," + name + "\r\n";
    names.push_back(name);
  }
  TempFolder folder;
  WriteFile(folder / "long.csv", text);
  std::vector<Student> roster;
  // Has to stop the test on failure, because the loop below indexes the roster by the number of
  // names.
  ASSERT_EQ(ReadRosterFile(folder / "long.csv", "long.csv", roster), static_cast<int>(names.size()));
  for (std::size_t i = 0; i < names.size(); ++i) {
    ASSERT_EQ(roster[i].fullName, *Utf8ToCp932(names[i])) << "student " << i + 1;
  }

  // The same file with one Shift_JIS byte pair at its end is Shift_JIS from
  // the start: its first line keeps its bytes as they are.
  WriteFile(folder / "long.csv", text + "$,x,\x82\xA0\r\n");
  roster.clear();
  ReadRosterFile(folder / "long.csv", "long.csv", roster);
  // The first name was valid UTF-8 but is now left unconverted, which shows that the choice was
  // made before the first line was stored.
  EXPECT_EQ(roster[0].fullName, names[0]);
  // The last record is the empty one, so the last student is second from the end.
  EXPECT_EQ(roster[roster.size() - 2].fullName, "\x82\xA0");
}

TEST(FileReading, TheLineLimitCountsTheConvertedLine) {
  // 400 kanji: 1,200 bytes of UTF-8 but 800 of CP932, within the limit;
  // 500 kanji make 1,000 CP932 bytes, one too many.
  auto line = [](int kanji) {
    std::string name;
    for (int i = 0; i < kanji; ++i) name += Utf8Bytes(u8"名");
    return "$,1," + name;
  };
  TempFolder folder;
  // With "$,1," in front, the long line is 804 bytes once converted, against 1,204 in the file.
  // The short line after it shows that reading went on.
  WriteFile(folder / "a.csv", line(400) + "\r\n$,2,B\r\n");
  std::vector<Student> roster;
  ReadReport report;
  EXPECT_EQ(ReadRosterFile(folder / "a.csv", "a.csv", roster, &report), 2);
  // 0 means that no line was too long; otherwise this is the line's number in the file, counted
  // from 1.
  EXPECT_EQ(report.tooLongLine, 0);
  EXPECT_EQ(roster[0].fullName.size(), 800u);

  // The long line is 4 + 998 = 1,002 bytes after conversion. Reading ends there: the student
  // before it is kept, and "$,2,B" after it is not counted.
  WriteFile(folder / "b.csv", "$,0,A\r\n" + line(499) + "\r\n$,2,B\r\n");
  roster.clear();
  // The same report is passed again, so its 0 from the first file must be replaced.
  EXPECT_EQ(ReadRosterFile(folder / "b.csv", "b.csv", roster, &report), 1);
  EXPECT_EQ(report.tooLongLine, 2);
}

}  // namespace
}  // namespace kumoza
