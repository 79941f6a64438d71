#pragma once

#include <string>

#include "core/state/AppState.h"
#include "core/system/Platform.h"

namespace kumoza::bench {

// A roster file of `students` lines of six fields each, CP932 with CR LF,
// written into a scratch file that is removed with the object.
class GeneratedRoster {
 public:
  explicit GeneratedRoster(int students);
  ~GeneratedRoster();
  GeneratedRoster(const GeneratedRoster&) = delete;
  GeneratedRoster& operator=(const GeneratedRoster&) = delete;
  const std::string& Path() const { return path_; }
  std::size_t Bytes() const { return bytes_; }

 private:
  std::string path_;
  std::size_t bytes_ = 0;
};

// A platform that answers nothing and counts its messages.
class QuietPlatform : public Platform {
 public:
  std::optional<std::string> AskSavePath(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::string> AskOpenPath(const FileDialogSpec&) override { return std::nullopt; }
  void ShowMessage(const std::string&) override { ++messages; }
  bool AskRetryOpen(const std::string&) override { return false; }
  std::string ClipboardText() override { return clipboard; }
  bool AskYesNo(const std::string&) override { return false; }
  SaveChoice AskSaveChanges(const std::string&) override { return SaveChoice::Cancel; }
  std::string clipboard;
  int messages = 0;
};

// A full classroom: a 12 × 12 grid, 144 students in the roster shown in the
// entry list, every desk numbered and every student's drawn number entered.
AppState FullClassroom();

#if defined(KUMOZA_BENCH_TYPESETTER)
// The one application object of the bench program: a widget application on
// the offscreen platform (given as an argument, so the programs the bench
// starts keep their own), made on first use.
void BenchApplication();
#endif

}  // namespace kumoza::bench
