#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/state/AppState.h"
#include "core/system/Platform.h"

namespace kumoza::fuzz {

// Writes the fuzzer's input as the whole content of one scratch file of this
// process and returns its path; the same file is reused by every input.
const std::string& InputAsFile(const std::uint8_t* data, std::size_t size);

// A platform that answers every open dialog with one scripted path (once),
// cancels every save dialog and Retry box, answers questions so that the
// command goes on, and counts what it was asked.
class FuzzPlatform : public Platform {
 public:
  std::optional<std::string> AskSavePath(const FileDialogSpec&) override { return std::nullopt; }
  std::optional<std::string> AskOpenPath(const FileDialogSpec&) override {
    auto answer = openAnswer;
    openAnswer.reset();
    return answer;
  }
  void ShowMessage(const std::string& text) override { lastMessage = text; ++messages; }
  bool AskRetryOpen(const std::string&) override {
    ++retryBoxes;
    return false;
  }
  std::string ClipboardText() override { return clipboard; }
  // Questions are answered so that commands go on: "はい", and "キャンセル"
  // where the only other answers would save or throw away.
  bool AskYesNo(const std::string&) override {
    ++questions;
    return true;
  }
  SaveChoice AskSaveChanges(const std::string&) override {
    ++questions;
    return SaveChoice::Cancel;
  }

  std::optional<std::string> openAnswer;
  std::string clipboard;
  std::string lastMessage;
  int messages = 0;
  int retryBoxes = 0;
  int questions = 0;
};

// Runs every command that uses what a reader put into the state, as the
// windows allow them: number the free desks, write the seat-number file and
// both numbering documents, check the entered seat numbers, assemble the
// chart, move a few names, write the number-name file and both seating
// charts, all into memory. Aborts when a command breaks one of the state's
// invariants.
void UseEverythingRead(AppState& state, FuzzPlatform& platform);

// A roster of `students` generated students, shown in the entry list, with
// the seat column left empty.
void ShowGeneratedRoster(AppState& state, int students);

// The code point of one CP932 character (one or two bytes), looked up in a
// table built once from DecodeCp932 of every code alone; nothing when the
// bytes are no character of code page 932. An oracle for the conversions
// that is quick enough to ask for every character of every input.
std::optional<char32_t> Cp932CharacterOf(std::string_view character);

// Aborts with a message when `condition` is false (a finding for libFuzzer).
void Require(bool condition, const char* what);

}  // namespace kumoza::fuzz
