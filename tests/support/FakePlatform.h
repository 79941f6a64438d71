#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/system/Platform.h"

namespace kumoza::test {

// A platform whose dialogs answer from queues and which records everything it
// was asked. An unexpected dialog (empty queue) fails the test and cancels.
class FakePlatform : public Platform {
 public:
  std::optional<std::string> AskSavePath(const FileDialogSpec& dialog) override;
  std::optional<std::string> AskOpenPath(const FileDialogSpec& dialog) override;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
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

  // What the commands asked and said.
  std::vector<FileDialogSpec> saveDialogs;
  std::vector<FileDialogSpec> openDialogs;
  std::vector<std::string> retryTexts;
  std::vector<std::string> questions;  // yes/no and save questions, in order
  std::vector<std::string> messages;
};

}  // namespace kumoza::test
