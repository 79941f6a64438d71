// Faults from outside the program: a disk that fills up part-way through a
// save, a folder the user may not write to, a file that goes away between the
// dialog and the read. Each must leave the teacher's files as they were and
// be told.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/formats/SeatNumberFile.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "core/formats/RosterFile.h"
#include "output/Messages.h"
#include "output/NumberingDocuments.h"
#include "support/ChildProcess.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::BecomeNobody;
using test::ChildCannotDropPrivileges;
using test::ChildCannotPrepare;
using test::ChildResult;
using test::ScriptedPlatform;
using test::RunInChild;
using test::NamesIn;
using test::WriteToFd;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

// A child whose files may grow to `bytes` at most: a write beyond fails with
// EFBIG (the signal that would end the process is ignored).
std::function<int()> FileSizeLimit(rlim_t bytes) {
  return [bytes] {
    ::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit {bytes, bytes};
    return ::setrlimit(RLIMIT_FSIZE, &limit) == 0 ? 0 : ChildCannotPrepare;
  };
}

// A numbered 6 × 7 classroom, as the save command needs it.
AppState NumberedClassroom() {
  AppState state;
  state.columns = 6;
  state.rows = 7;
  state.totalDesks = 42;
  state.seatGrid.Resize(6, 7);
  state.seatGrid.Set(5, 6, "500");
  FixedClock clock(1700000000);
  NumberSeats(state, clock);
  return state;
}

// ------------------------------------------------------------ a full disk

TEST(FaultFullDisk, ASaveCutShortKeepsTheOldFileByteForByte) {
  const std::string old = test::SjisDocument(u8"%, 前の版\n$,1,山田　太郎\n");
  std::string bytes(64 * 1024, 'x');
  // Nothing may be written at all; a few bytes; most of the file but not all.
  for (rlim_t limit : {rlim_t{0}, rlim_t{10}, rlim_t{60 * 1024}}) {
    SCOPED_TRACE("file size limit " + std::to_string(limit));
    TempFolder folder;
    const std::string path = folder / "Zaseki.tex";
    WriteFile(path, old);
    ChildResult child = RunInChild(FileSizeLimit(limit), [&](int) { return SaveWholeFile(path, bytes) ? 0 : 1; });
    ASSERT_NE(child.exitCode, ChildCannotPrepare) << "could not set the file size limit";
    EXPECT_EQ(child.exitCode, 1) << "the cut-short save must report failure";
    EXPECT_EQ(ReadFile(path), old);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{"Zaseki.tex"}) << "no scratch file is left behind";
  }
}

TEST(FaultFullDisk, SaveSeatNumbersReplacesNoneAndNamesEveryFileThatDidNotFit) {
  AppState state = NumberedClassroom();
  const std::map<std::string, std::string> written = {
      {"SekiBan.tex", SeatNumberSheetText(state)},
      {"SekiBan.zbn", SeatNumberFileText(state)},
      {"KujiHiki.tex", LotterySlipsText(state)},
  };
  // The limit lets exactly the files up to that size through, so that some
  // files of the save could be written and others not.
  std::vector<rlim_t> limits{0};
  for (const auto& [name, text] : written) limits.push_back(text.size());
  for (rlim_t limit : limits) {
    SCOPED_TRACE("file size limit " + std::to_string(limit));
    TempFolder folder;
    for (const auto& [name, text] : written) WriteFile(folder / name, "old " + name);

    ChildResult child = RunInChild(FileSizeLimit(limit), [&](int fd) {
      ScriptedPlatform platform;
      platform.saveAnswers.push_back(folder / "SekiBan.tex");
      platform.yesNoAnswers.push_back(true);  // the old slips may go
      AppState copy = state;
      SaveSeatNumbers(copy, platform);
      for (const auto& message : platform.messages) WriteToFd(fd, message + "\n--\n");
      return 0;
    });
    ASSERT_EQ(child.exitCode, 0);

    std::vector<FileNotSaved> unwritten;
    for (const char* name : {"SekiBan.tex", "SekiBan.zbn", "KujiHiki.tex"}) {
      if (written.at(name).size() > limit) unwritten.push_back({folder / name, SaveFailure::DiskFull});
    }
    for (const auto& [name, text] : written) {
      EXPECT_EQ(ReadFile(folder / name), unwritten.empty() ? text : "old " + name) << name;
    }
    std::string expected =
        unwritten.empty() ? "" : messages::SeatNumbersNotSaved(messages::FilesNotWrittenAndWhy(unwritten)) + "\n--\n";
    EXPECT_EQ(child.output, expected) << "one message names exactly the files that did not fit";
    if (!unwritten.empty()) {
      EXPECT_NE(child.output.find(Utf8(u8"ディスクの空きが足りません。")), std::string::npos);
    }
    EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"KujiHiki.tex", "SekiBan.tex", "SekiBan.zbn"}));
  }
}

// ------------------------------------------------------------ a folder the user may not write to

TEST(FaultNoWritePermission, SavesAsAnUnprivilegedUserFailAndKeepTheOldFiles) {
  TempFolder scratch;
  // The folder is the teacher's; the saving process may read it but not write.
  const std::string folder = scratch / "class";
  ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
  ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
  for (const char* name : {"SekiBan.tex", "SekiBan.zbn", "KujiHiki.tex"}) {
    WriteFile(folder + "/" + name, std::string("old ") + name);
    ::chmod((folder + "/" + name).c_str(), 0644);
  }
  if (::geteuid() != 0) {
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write to a read-only folder";
  }

  AppState state = NumberedClassroom();
  ChildResult child = RunInChild(BecomeNobody, [&](int fd) {
    if (SaveWholeFile(folder + "/SekiBan.tex", "new")) return 1;
    ScriptedPlatform platform;
    platform.saveAnswers.push_back(folder + "/SekiBan.tex");
    platform.yesNoAnswers.push_back(true);  // the old slips may go
    SaveSeatNumbers(state, platform);
    for (const auto& message : platform.messages) WriteToFd(fd, message);
    return 0;
  });
  if (child.exitCode == ChildCannotDropPrivileges) {
    GTEST_SKIP() << "only root is available and it cannot become the user nobody here";
  }
  ASSERT_EQ(child.exitCode, 0) << "a save into a folder without write permission reported success";
  // The files are root's: the teacher may not write them.
  EXPECT_EQ(child.output, messages::SeatNumbersNotSaved(messages::FilesNotWrittenAndWhy(
                              {{folder + "/SekiBan.tex", SaveFailure::FileReadOnly},
                               {folder + "/SekiBan.zbn", SaveFailure::FileReadOnly},
                               {folder + "/KujiHiki.tex", SaveFailure::FileReadOnly}})));
  for (const char* name : {"SekiBan.tex", "SekiBan.zbn", "KujiHiki.tex"}) {
    EXPECT_EQ(ReadFile(folder + "/" + name), std::string("old ") + name);
  }
  EXPECT_EQ(NamesIn(folder), (std::vector<std::string>{"KujiHiki.tex", "SekiBan.tex", "SekiBan.zbn"}));
}

// ------------------------------------------------------------ a file that vanishes after the dialog

// Answers the open dialog with a path and deletes that file before the
// command gets to read it.
class VanishingFilePlatform : public ScriptedPlatform {
 public:
  std::optional<std::string> AskOpenPath(const FileDialogSpec& dialog) override {
    auto answer = ScriptedPlatform::AskOpenPath(dialog);
    if (answer) std::filesystem::remove(*answer);
    return answer;
  }
};

TEST(FaultVanishingFile, EveryLoadCommandShowsTheOpenErrorAndLosesNothingElse) {
  struct Case {
    const char* name;
    std::string bytes;
    std::function<void(AppState&, Platform&)> command;
    bool emptiesRoster;  // opening a roster replaces the old one even when the file is gone
  };
  const Case cases[] = {
      {"roster.csv", test::Fixture("roster-small.csv"), OpenRoster, true},
      {"numbers.zbn", test::Fixture("seat-numbers-example.zbn"), LoadSeatNumbers, false},
      {"BanName.csv", test::SjisDocument(u8"C,3\nR,2\n%,番,席,名,\n$,1,7,山田,山田,太郎,やまだ,たろう\n"),
       LoadNumberNames, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A class already loaded from the fixtures: roster shown, seat numbers set.
    AppState state;
    state.studentCount = ReadRosterFile(std::string(KUMOZA_FIXTURES) + "/roster-small.csv", "roster-small.csv", state.roster);
    state.canShowRoster = state.canOutput = true;
    ShowRoster(state);
    state.seatGrid.Set(0, 0, "12");
    const AppState before = state;

    TempFolder folder;
    WriteFile(folder / c.name, c.bytes);
    VanishingFilePlatform platform;
    platform.openAnswers.push_back(folder / c.name);
    platform.retryAnswers.push_back(false);  // Cancel
    c.command(state, platform);

    EXPECT_EQ(platform.retryTexts, std::vector<std::string>{messages::FileDoesNotOpen(c.name)});
    EXPECT_TRUE(platform.messages.empty());
    if (c.emptiesRoster) {
      EXPECT_EQ(state.studentCount, 0);
      EXPECT_TRUE(state.roster.empty());
      ShowRoster(state);  // and showing the emptied roster still works
    } else {
      EXPECT_EQ(state.roster, before.roster);
      EXPECT_EQ(state.studentCount, before.studentCount);
      EXPECT_EQ(state.entryList.cells, before.entryList.cells);
    }
    EXPECT_EQ(state.seatGrid.cells, before.seatGrid.cells);
    EXPECT_EQ(state.title, before.title);
  }
}

}  // namespace
}  // namespace kumoza
