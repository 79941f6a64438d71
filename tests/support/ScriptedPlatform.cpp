/*
 * Answers each dialog from a queue the test filled beforehand. The request is recorded first, so a
 * test can see what was asked even when no answer was waiting. The five methods end in Next, which
 * takes the oldest answer or falls back to the cancelling one.
 */
#include "support/ScriptedPlatform.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kumoza::test {

template <typename Answer>
Answer ScriptedPlatform::Next(std::deque<Answer>& answers, Answer cancel, const std::string& what) {
  if (answers.empty()) {
    unexpected.push_back(what);
    if (::testing::UnitTest::GetInstance()->current_test_info()) ADD_FAILURE() << "unexpected " << what;
    return cancel;
  }
  Answer answer = answers.front();
  answers.pop_front();
  return answer;
}

std::optional<std::string> ScriptedPlatform::AskSavePath(const FileDialogSpec& dialog) {
  saveDialogs.push_back(dialog);
  // The type is spelled out because std::nullopt alone does not match the queue's optional.
  return Next<std::optional<std::string>>(saveAnswers, std::nullopt, "save dialog");
}

std::optional<std::string> ScriptedPlatform::AskOpenPath(const FileDialogSpec& dialog) {
  openDialogs.push_back(dialog);
  // Thrown after the request is recorded and before an answer is taken, so the queue stays
  // untouched.
  if (throwOnOpen) throw std::runtime_error("the disk went away");
  return Next<std::optional<std::string>>(openAnswers, std::nullopt, "open dialog");
}

bool ScriptedPlatform::AskRetryOpen(const std::string& text) {
  retryTexts.push_back(text);
  return Next(retryAnswers, false, "open-error box: " + text);
}

bool ScriptedPlatform::AskYesNo(const std::string& text) {
  questions.push_back(text);
  return Next(yesNoAnswers, false, "question: " + text);
}

SaveChoice ScriptedPlatform::AskSaveChanges(const std::string& text) {
  questions.push_back(text);
  return Next(saveChoiceAnswers, SaveChoice::Cancel, "save question: " + text);
}

}  // namespace kumoza::test
