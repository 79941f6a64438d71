#include "ui/window/CommandRunner.h"

#include <QTimer>
#include <exception>

#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "ui/Messages.h"
#include "ui/controls/TypesettingBar.h"
#include "ui/preview/LastPdfs.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/window/UndoHistory.h"

namespace kumoza {

CommandRunner::CommandRunner(AppState& state, Platform& platform, UndoHistory& history, QObject* parent)
    : QObject(parent), state(state), platform(platform), history(history), rememberedFolder(state.workingFolder) {}

void CommandRunner::Attach(std::function<void()> commit, std::function<void()> show) {
  commitOpenEdits = std::move(commit);
  showAll = std::move(show);
}

void CommandRunner::AttachPdfs(LastPdfs* previews, TypesettingBar* bar) {
  lastPdfs = previews;
  typesettingBar = bar;
}

void CommandRunner::Run(const QString& step, const std::function<void()>& command) {
  CommitOpenEdits();
  try {
    command();
  } catch (const std::exception& error) {
    platform.ShowMessage(messages::CommandFailed().toStdString() + "\n" + error.what());
  } catch (...) {
    platform.ShowMessage(messages::CommandFailed().toStdString());
  }
  history.Record(step);  // one step for the whole command, none when it changed nothing
  if (state.workingFolder != rememberedFolder) {
    RememberWorkingFolder(state);
    rememberedFolder = state.workingFolder;
  }
  showAll();
}

void CommandRunner::CommitOpenEdits() {
  // A cell still being edited holds what the teacher typed: it goes into the
  // state (as a step of its own) before a command reads it.
  commitOpenEdits();
  history.Record(Text(u8"入力"));
}

void CommandRunner::Record(const QString& step) { history.Record(step); }

void CommandRunner::RecordGridSize() { history.RecordGridSize(Text(u8"机の数の変更")); }

void CommandRunner::Undo() {
  CommitOpenEdits();
  history.Undo();
}

void CommandRunner::Redo() {
  CommitOpenEdits();
  history.Redo();
}

void CommandRunner::Typeset(const std::vector<WrittenDocument>& documents) {
  lastPdfs->Expect(documents);
  typesettingBar->TypesetWritten(documents);
}

void CommandRunner::ShowOnStrip(const QString& note) { typesettingBar->showMessage(note); }

void CommandRunner::TellRefusal(const QString& message) {
  // After the editor has closed, so that the message box does not end the edit a second time.
  QTimer::singleShot(0, this, [this, message] { platform.ShowMessage(message.toStdString()); });
}

}  // namespace kumoza
