/*
 * Answers dialogs from scripted queues, one queue per kind of dialog. A call first records what it
 * was asked, so a dialog with no scripted answer is still on record, and then takes the front
 * answer. Tests therefore fill the queues before running the command and read the records
 * afterwards.
 */
#include "support/FakePlatform.h"

#include <gtest/gtest.h>

namespace kumoza::test {

std::optional<std::string> FakePlatform::AskSavePath(const FileDialogSpec& dialog) {
  saveDialogs.push_back(dialog);
  if (saveAnswers.empty()) {
    // ADD_FAILURE marks the test failed without ending it, so the caller still needs an answer to
    // go on with.
    ADD_FAILURE() << "unexpected save dialog";
    return std::nullopt;
  }
  auto answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

std::optional<std::string> FakePlatform::AskOpenPath(const FileDialogSpec& dialog) {
  openDialogs.push_back(dialog);
  if (openAnswers.empty()) {
    ADD_FAILURE() << "unexpected open dialog";
    return std::nullopt;
  }
  auto answer = openAnswers.front();
  openAnswers.pop_front();
  return answer;
}

bool FakePlatform::AskRetryOpen(const std::string& text) {
  retryTexts.push_back(text);
  if (retryAnswers.empty()) {
    ADD_FAILURE() << "unexpected open-error box: " << text;
    return false;
  }
  bool answer = retryAnswers.front();
  retryAnswers.pop_front();
  return answer;
}

bool FakePlatform::AskYesNo(const std::string& text) {
  questions.push_back(text);
  if (yesNoAnswers.empty()) {
    ADD_FAILURE() << "unexpected question: " << text;
    return false;
  }
  bool answer = yesNoAnswers.front();
  yesNoAnswers.pop_front();
  return answer;
}

SaveChoice FakePlatform::AskSaveChanges(const std::string& text) {
  questions.push_back(text);
  if (saveChoiceAnswers.empty()) {
    ADD_FAILURE() << "unexpected save question: " << text;
    return SaveChoice::Cancel;
  }
  // Copied out first, since pop_front destroys the element.
  SaveChoice answer = saveChoiceAnswers.front();
  saveChoiceAnswers.pop_front();
  return answer;
}

}  // namespace kumoza::test
