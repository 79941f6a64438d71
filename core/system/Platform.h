#pragma once

#include <optional>
#include <string>

namespace kumoza {

// What a file dialog is asked to show. Texts are UTF-8.
struct FileDialogSpec {
  // Entries "label|pattern|label|pattern…", the first one selected.
  std::string filter;
  // Added by the command when the chosen file name has no extension (no dot).
  std::string defaultExtension;
  // The file name proposed in the name box.
  std::string proposedName;
  // Save dialogs ask before an existing file is replaced.
  bool confirmOverwrite = false;
  // The folder the dialog opens in: the working folder; empty when none was
  // chosen yet (the dialog then opens where it last was).
  std::string folder;
};

// The answers to the question asked before unsaved work would be lost.
enum class SaveChoice { Save, Discard, Cancel };

// The user and the desktop, as the commands see them. The window program
// implements it with real dialogs; tests answer from a script.
class Platform {
 public:
  virtual ~Platform() = default;
  // The chosen full path, or nothing when the user cancels.
  virtual std::optional<std::string> AskSavePath(const FileDialogSpec& dialog) = 0;
  virtual std::optional<std::string> AskOpenPath(const FileDialogSpec& dialog) = 0;
  // A simple message: the text and one OK button, no icon.
  virtual void ShowMessage(const std::string& text) = 0;
  // The "オープンエラー" box with Retry and Cancel; true for Retry.
  virtual bool AskRetryOpen(const std::string& text) = 0;
  // The clipboard's plain text in UTF-8, line ends as they come; empty when
  // it holds none. The paste command decides what of it can be kept.
  virtual std::string ClipboardText() = 0;
  // A question with "はい" and "いいえ"; true for "はい".
  virtual bool AskYesNo(const std::string& text) = 0;
  // A question with "保存", "保存しない" and "キャンセル".
  virtual SaveChoice AskSaveChanges(const std::string& text) = 0;
};

}  // namespace kumoza
