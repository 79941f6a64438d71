#pragma once

// The one path every button and menu item takes: the open cell editor is
// written into the state, the command runs, an error that escapes it is
// told, the change becomes one undo step, the working folder is remembered
// and the views show the new state.

#include <QObject>
#include <QString>
#include <functional>
#include <string>
#include <vector>

namespace kumoza {

struct AppState;
struct WrittenDocument;
class LastPdfs;
class Platform;
class TypesettingBar;
class UndoHistory;

class CommandRunner : public QObject {
  Q_OBJECT

 public:
  CommandRunner(AppState& state, Platform& platform, UndoHistory& history, QObject* parent = nullptr);

  // What the runner reaches once the window is built: how the open cell
  // editors are committed, how every view is shown anew, and where PDFs
  // are made and previewed.
  void Attach(std::function<void()> commitOpenEdits, std::function<void()> showAll);
  void AttachPdfs(LastPdfs* lastPdfs, TypesettingBar* typesettingBar);

  // Runs `command` as one undo step named `step` (none when the class data
  // did not change), then shows the new state.
  void Run(const QString& step, const std::function<void()>& command);
  // Writes an open cell editor into the state, as a step of its own.
  void CommitOpenEdits();
  // Pushes the step `step` when the class data changed since the last one.
  void Record(const QString& step);
  // The grid's size changed (the settings' columns or rows, or the seat grid
  // fitted to them): one undo step with the size changes right before it.
  void RecordGridSize();
  void Undo();
  void Redo();

  // The previews learn of the documents just written, then their PDFs are made.
  void Typeset(const std::vector<WrittenDocument>& documents);
  // A short note on the strip at the foot of the window.
  void ShowOnStrip(const QString& note);
  // Tells the teacher why an edit was refused, once the edit has ended.
  void TellRefusal(const QString& message);

 private:
  AppState& state;
  Platform& platform;
  UndoHistory& history;
  std::function<void()> commitOpenEdits;
  std::function<void()> showAll;
  LastPdfs* lastPdfs = nullptr;
  TypesettingBar* typesettingBar = nullptr;
  // The working folder as last remembered in the settings.
  std::string rememberedFolder;
};

}  // namespace kumoza
