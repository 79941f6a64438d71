#pragma once

#include <QObject>
#include <QString>
#include <functional>

#include "core/state/ClassWork.h"

class QUndoStack;

namespace kumoza {

struct AppState;

// The steps the teacher can take back and do again. After every command and
// every edit the window calls Record(): when the class data changed since the
// last step, one step is pushed that holds the data before and after (the
// parts it did not change shared between the two and with the steps around
// it). Undo and redo change only what their step changed (see ApplyChange).
class UndoHistory : public QObject {
  Q_OBJECT

 public:
  // How many steps are kept; older ones are dropped.
  static constexpr int StepLimit = 100;

  // `shown` is called after an undo or a redo, to refresh the views.
  UndoHistory(AppState& state, std::function<void()> shown, QObject* parent = nullptr);
  ~UndoHistory() override;

  QUndoStack* Stack() const { return stack; }

  // Pushes one step named `text` when the class data changed since the last
  // step; a change of nothing but whether entries are saved is taken in
  // silently.
  void Record(const QString& text);
  // The same for a change of the grid's size (the settings' columns and rows
  // and the seat grid's own size): size changes that follow each other with
  // nothing else in between become one step, so that the up-downs' clicks
  // and the page switch that fits the seat grid to them are taken back
  // together; a page switch after other steps (a title typed after the
  // clicks) fits the grid within the clicks' step all the same.
  void RecordGridSize(const QString& text);
  // Forgets every step (a new start).
  void Clear();

  void Undo();
  void Redo();

 private:
  friend class SnapshotStep;
  void Apply(const WorkSnapshot& from, const WorkSnapshot& to);
  // Pushes a step when the class data changed; steps of the same `mergeId`
  // (-1: none) pushed one after the other become one.
  void Push(const QString& text, int mergeId);
  void EndGridSizeRun();
  bool FoldIntoSizeStep();

  AppState& state;
  std::function<void()> shown;
  QUndoStack* stack = nullptr;
  // The class data as the last step (or the start) left it.
  WorkSnapshot recorded;
  // The merge id of the size changes that may still join the last step.
  int gridSizeRun = 1;
};

}  // namespace kumoza
