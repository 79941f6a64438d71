#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/system/Platform.h"

namespace kumoza::test {

// The user and the desktop of every test: dialogs answer from queues, and
// everything the commands asked and said is recorded. A dialog nobody
// scripted is answered with Cancel and noted in `unexpected`; it fails the
// running GoogleTest test at once, and the window tests fail on it in their
// cleanup.
class ScriptedPlatform : public Platform {
 public:
  std::optional<std::string> AskSavePath(const FileDialogSpec& dialog) override;
  std::optional<std::string> AskOpenPath(const FileDialogSpec& dialog) override;
  void ShowMessage(const std::string& text) override {
    messages.push_back(text);
    if (whileMessageShows) whileMessageShows(text);
  }
  bool AskRetryOpen(const std::string& text) override;
  std::string ClipboardText() override { return clipboard; }
  bool AskYesNo(const std::string& text) override;
  SaveChoice AskSaveChanges(const std::string& text) override;

  // Scripted answers: a path, or std::nullopt for Cancel.
  std::deque<std::optional<std::string>> saveAnswers;
  std::deque<std::optional<std::string>> openAnswers;
  std::deque<bool> retryAnswers;  // true = Retry
  std::deque<bool> yesNoAnswers;  // true = "はい"
  std::deque<SaveChoice> saveChoiceAnswers;
  std::string clipboard;  // UTF-8
  // Runs while a message box is open, to look at what else the teacher sees then.
  std::function<void(const std::string&)> whileMessageShows;
  // The open dialog throws, as a desktop that fails under it would.
  bool throwOnOpen = false;

  // What the commands asked and said.
  std::vector<FileDialogSpec> saveDialogs;
  std::vector<FileDialogSpec> openDialogs;
  std::vector<std::string> retryTexts;
  std::vector<std::string> questions;  // yes/no and save questions, in order
  std::vector<std::string> messages;
  std::vector<std::string> unexpected;  // dialogs nobody scripted

 private:
  template <typename Answer>
  Answer Next(std::deque<Answer>& answers, Answer cancel, const std::string& what);
};

}  // namespace kumoza::test
