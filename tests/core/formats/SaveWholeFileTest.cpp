// Saving replaces a teacher's file the way a desktop program must: a link
// stays a link, a protected file stays protected, a file is never rewritten
// in place, and long names still save. Files saved together are replaced
// together or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef _WIN32
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/commands/DialogSteps.h"
#include "core/commands/EntryList.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "core/formats/NumberNameFile.h"
#include "support/ChildProcess.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"

namespace kumoza {
namespace {

using test::ReadFile;
using test::TempFolder;
using test::NamesIn;
using test::WriteFile;

#ifndef _WIN32
unsigned PermissionsOf(const std::string& path) {
  struct stat info {};
  ::stat(path.c_str(), &info);
  return info.st_mode & 07777;
}
#endif

TEST(SaveWholeFile, ALinkIsFollowedAndStaysALink) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links, permission bits and other users are tested on POSIX";
#else
  TempFolder folder;
  ASSERT_EQ(::mkdir((folder / "data").c_str(), 0755), 0);
  const std::string target = folder / "data/BanName.csv";
  WriteFile(target, "old");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  // One absolute link, and a relative one that leads to it.
  ASSERT_EQ(::symlink(target.c_str(), (folder / "absolute.csv").c_str()), 0);
  ASSERT_EQ(::symlink("absolute.csv", (folder / "relative.csv").c_str()), 0);

  ASSERT_TRUE(SaveWholeFile(folder / "relative.csv", "new\r\n"));
  EXPECT_EQ(ReadFile(target), "new\r\n");
  for (const char* link : {"absolute.csv", "relative.csv"}) {
    EXPECT_TRUE(std::filesystem::is_symlink(folder / link)) << link << " was replaced by a plain file";
  }
  EXPECT_EQ(PermissionsOf(target), 0640u) << "the replaced file keeps its permission bits";
  EXPECT_EQ(NamesIn(folder / "data"), std::vector<std::string>{"BanName.csv"}) << "no scratch file is left";

  // A link to a file not yet there creates that file.
  ASSERT_EQ(::symlink("data/Zaseki.tex", (folder / "dangling.tex").c_str()), 0);
  ASSERT_TRUE(SaveWholeFile(folder / "dangling.tex", "chart"));
  EXPECT_EQ(ReadFile(folder / "data/Zaseki.tex"), "chart");
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "dangling.tex"));
#endif
}

TEST(SaveWholeFile, ANameNearTheFileSystemLimitSaves) {
  TempFolder folder;
  // 250 bytes: 82 three-byte characters and "abcd"; the scratch name beside
  // it would pass 255 bytes if it carried the whole name.
  std::string name;
  for (int i = 0; i < 82; ++i) name += "\xE5\xB8\xAD";  // 席
  name += "abcd";
  ASSERT_EQ(name.size(), 250u);
  for (const char* content : {"first", "second"}) {  // a new file, then replacing it
    SCOPED_TRACE(content);
    ASSERT_TRUE(SaveWholeFile(folder / name, content));
    EXPECT_EQ(ReadFile(folder / name), content);
    EXPECT_EQ(NamesIn(folder.Path()), std::vector<std::string>{name});
  }
}

// A class's folder and file with Japanese names: saved, replaced whole (on
// Windows an existing file is replaced in one step too), and read back.
TEST(SaveWholeFile, JapaneseFolderAndFileNamesSaveAndReplace) {
  TempFolder root;
  const std::string folder = root / Utf8(u8"２年３組 席替え");
  ASSERT_TRUE(std::filesystem::create_directory(test::NativePath(folder)));
  const std::string path = folder + "/" + Utf8(u8"番号名前.csv");
  ASSERT_TRUE(SaveWholeFile(path, "first\r\n"));
  ASSERT_TRUE(SaveWholeFile(path, "second\r\n"));
  EXPECT_EQ(ReadFile(path), "second\r\n");
  EXPECT_EQ(NamesIn(folder), std::vector<std::string>{Utf8(u8"番号名前.csv")}) << "no scratch file is left";
}

TEST(SaveWholeFile, AFolderOrPipeOfThatNameIsNotReplaced) {
  TempFolder folder;
  ASSERT_TRUE(std::filesystem::create_directory(test::NativePath(folder / "BanName.csv")));
  EXPECT_FALSE(SaveWholeFile(folder / "BanName.csv", "x"));
  EXPECT_TRUE(std::filesystem::is_directory(test::NativePath(folder / "BanName.csv")));
#ifndef _WIN32  // named pipes in a folder are POSIX only
  ASSERT_EQ(::mkfifo((folder / "pipe.csv").c_str(), 0644), 0);
  EXPECT_FALSE(SaveWholeFile(folder / "pipe.csv", "x"));
  EXPECT_TRUE(std::filesystem::is_fifo(folder / "pipe.csv"));
#endif
}

// The number-name save as a teacher (not root) would run it, with the folder
// and the file each writable or not.
TEST(SaveWholeFile, PermissionsOfFolderAndFileDecideAsForAnyDesktopProgram) {
#ifdef _WIN32
  GTEST_SKIP() << "symbolic links, permission bits and other users are tested on POSIX";
#else
  struct Case {
    const char* name;
    unsigned folderMode;
    unsigned fileMode;
    bool saved;
    bool sameFile;  // written in place rather than replaced
  };
  const Case cases[] = {
      {"writable folder, protected file", 0755, 0444, false, true},
      // Never rewritten in place: a failure half-way would leave it cut short.
      {"protected folder, writable file", 0555, 0644, false, true},
      {"writable folder, writable file", 0755, 0600, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder scratch;
    ASSERT_EQ(::chmod(scratch.Path().c_str(), 0755), 0);
    const std::string folder = scratch / "class";
    const std::string path = folder + "/BanName.csv";
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    WriteFile(path, "old");
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(folder.c_str(), test::NobodyId, test::NobodyId), 0);
      ASSERT_EQ(::chown(path.c_str(), test::NobodyId, test::NobodyId), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), c.fileMode), 0);
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    struct stat before {};
    ::stat(path.c_str(), &before);

    AppState state;
    state.entryList.Set(0, 1, "1");
    state.entryList.Set(1, 1, "7");
    state.entryList.Set(2, 1, "A");
    test::ChildResult child = test::RunInChild(test::BecomeNobody, [&](int fd) {
      test::ScriptedPlatform platform;
      platform.saveAnswers.push_back(path);
      SaveNumberNames(state, platform);
      for (const auto& message : platform.messages) test::WriteToFd(fd, message);
      return 0;
    });
    if (child.exitCode == test::ChildCannotDropPrivileges) GTEST_SKIP() << "cannot become the user nobody here";
    ASSERT_EQ(child.exitCode, 0);

    if (c.saved) {
      EXPECT_EQ(child.output, "");
      EXPECT_EQ(ReadFile(path), NumberNameFileText(state));
    } else {
      EXPECT_EQ(child.output, messages::FilesNotWritten({path}));
      EXPECT_EQ(ReadFile(path), "old");
    }
    struct stat after {};
    ::stat(path.c_str(), &after);
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
    EXPECT_EQ(after.st_mode & 07777, c.fileMode) << "permission bits";
    ::chmod(folder.c_str(), 0755);
    EXPECT_EQ(NamesIn(folder), std::vector<std::string>{"BanName.csv"});
  }
#endif
}

TEST(SaveFilesTogether, FilesThatCannotBeWrittenAreNamedWithWhyAndNoneIsReplaced) {
  TempFolder folder;
  WriteFile(folder / "kept.tex", "old");
  std::filesystem::create_directory(folder / "Zaseki.tex");
  const std::string missing = folder / "missing/BanName.csv";
  const auto unsaved = SaveFilesTogether({{folder / "kept.tex", "new"},
                                          {folder / "Zaseki.tex", "chart"},
                                          {folder / "fresh.zbn", "numbers"},
                                          {missing, "names"}});
  const std::vector<FileNotSaved> expected{{folder / "Zaseki.tex", SaveFailure::NotAFile},
                                           {missing, SaveFailure::NoFolder}};
  ASSERT_EQ(unsaved.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(unsaved[i].path, expected[i].path);
    EXPECT_EQ(unsaved[i].why, expected[i].why) << unsaved[i].path;
  }
  EXPECT_EQ(ReadFile(folder / "kept.tex"), "old");
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Zaseki.tex"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"Zaseki.tex", "kept.tex"})) << "no scratch file";
}

TEST(SaveFilesTogether, AllAreReplacedAndTheLastFileForATargetWins) {
  TempFolder folder;
  WriteFile(folder / "SekiBan.tex", "old sheet");
  WriteFile(folder / "KujiHiki.tex", "old slips");
#ifndef _WIN32
  // Two names of one file: the later bytes are the ones saved.
  std::filesystem::create_symlink("KujiHiki.tex", folder / "link.tex");
#endif
  const std::vector<FileToSave> files{{folder / "SekiBan.tex", "sheet"},
                                      {folder / "KujiHiki.tex", "first slips"},
#ifndef _WIN32
                                      {folder / "link.tex", "slips"},
#else
                                      {folder / "KujiHiki.tex", "slips"},
#endif
                                      {folder / "SekiBan.zbn", "numbers"}};
  EXPECT_TRUE(SaveFilesTogether(files).empty());
  EXPECT_EQ(ReadFile(folder / "SekiBan.tex"), "sheet");
  EXPECT_EQ(ReadFile(folder / "KujiHiki.tex"), "slips");
  EXPECT_EQ(ReadFile(folder / "SekiBan.zbn"), "numbers");
#ifndef _WIN32
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.tex"));
  EXPECT_EQ(NamesIn(folder.Path()), (std::vector<std::string>{"KujiHiki.tex", "SekiBan.tex", "SekiBan.zbn", "link.tex"}));
#endif
}

// A teacher reads a path the way the system writes it: with backslashes on
// Windows ("C:\Users\…\BanName.csv"), whatever separators the dialog
// handed over.
TEST(SaveWholeFile, MessagesNameFilesAndFoldersAsTheSystemWritesThem) {
  TempFolder folder;
  const std::string missing = folder / "missing/BanName.csv";
  AppState state;
  state.entryList.Set(0, 1, "1");
  state.entryList.Set(1, 1, "7");
  state.entryList.Set(2, 1, "A");
  test::ScriptedPlatform platform;
  platform.saveAnswers.push_back(missing);
  EXPECT_FALSE(SaveNumberNames(state, platform));
  const auto why = messages::FilesNotWrittenAndWhy({{missing, SaveFailure::NoFolder}});
#ifdef _WIN32
  const std::string shown = test::AsShown(missing), folderShown = test::AsShown(folder / "missing");
  ASSERT_NE(shown.find('\\'), std::string::npos);
  ASSERT_EQ(shown.find('/'), std::string::npos);
#else
  const std::string shown = missing, folderShown = folder / "missing";
#endif
  EXPECT_EQ(platform.messages, std::vector<std::string>{Utf8(u8"次のファイルは書き込めませんでした。\n") + shown});
  EXPECT_EQ(why, Utf8(u8"・") + shown + Utf8(u8"：フォルダー ") + folderShown + Utf8(u8" がありません。"));
}

}  // namespace
}  // namespace kumoza
