#pragma once

#include <QString>
#include <QStringList>

#include "core/system/Platform.h"

class QWidget;

namespace kumoza {

// The platform of the real program: Qt's file dialogs and message boxes and
// the system clipboard.
class QtPlatform : public Platform {
 public:
  // The window that owns the dialogs and boxes.
  void SetOwner(QWidget* owner) { this->owner = owner; }

  std::optional<std::string> AskSavePath(const FileDialogSpec& dialog) override;
  std::optional<std::string> AskOpenPath(const FileDialogSpec& dialog) override;
  void ShowMessage(const std::string& text) override;
  bool AskRetryOpen(const std::string& text) override;
  std::string ClipboardText() override;
  bool AskYesNo(const std::string& text) override;
  SaveChoice AskSaveChanges(const std::string& text) override;

 private:
  std::optional<std::string> AskPath(const FileDialogSpec& dialog, bool save);

  QWidget* owner = nullptr;
  // The folder of the last confirmed dialog, where the next one opens.
  QString lastFolder;
};

// The filter of a file dialog in Qt's form: "label|pattern|label|pattern"
// becomes one "label (patterns)" entry per pair. A pattern with letters also
// matches the other case, since the names of the files teachers bring along
// differ in case ("*.CSV" finds "BanName.csv").
QStringList QtNameFilters(const std::string& filter);

// Where a file dialog opens while no folder was chosen yet: the user's
// documents folder, or the home folder where there is none.
QString FirstDialogFolder();

// The caption of the program's messages and questions: its name as the teacher knows it.
QString ApplicationTitle();

}  // namespace kumoza
