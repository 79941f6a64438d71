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
  // Takes in the settings page's grid size (columns, rows, the total and
  // the seat grid's own size) without a step: the settings are no step, and
  // undoing an older step does not change them back.
  void TakeInGridSize();
  // Forgets every step (a new start).
  void Clear();

  void Undo();
  void Redo();

 private:
  friend class SnapshotStep;
  void Apply(const WorkSnapshot& from, const WorkSnapshot& to);

  AppState& state;
  std::function<void()> shown;
  QUndoStack* stack = nullptr;
  // The class data as the last step (or the start) left it.
  WorkSnapshot recorded;
};

}  // namespace kumoza
