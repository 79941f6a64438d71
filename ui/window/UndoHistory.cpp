#include "ui/window/UndoHistory.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <utility>

#include "core/state/AppState.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"

namespace kumoza {

// One step: the class data before and after. The two snapshots share every
// part the step did not change, and neighbouring steps share the snapshot
// between them.
class SnapshotStep : public QUndoCommand {
 public:
  SnapshotStep(UndoHistory& history, WorkSnapshot before, WorkSnapshot after, const QString& text)
      : QUndoCommand(text), history(history), before(std::move(before)), after(std::move(after)) {}

  void undo() override { history.Apply(after, before); }
  void redo() override {
    // Pushing a step calls redo(): the change has already been made.
    if (pushed) history.Apply(before, after);
    pushed = true;
  }

 private:
  UndoHistory& history;
  WorkSnapshot before;
  WorkSnapshot after;
  bool pushed = false;
};

UndoHistory::UndoHistory(AppState& state, std::function<void()> shown, QObject* parent)
    : QObject(parent), state(state), shown(std::move(shown)), stack(new QUndoStack(this)), recorded(state) {
  stack->setUndoLimit(StepLimit);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::Record(const QString& text) {
  // Compared with the last step part by part; only the parts that changed are copied.
  WorkSnapshot now = recorded.Follow(state);
  if (!now.ChangedFrom(recorded)) {
    recorded = std::move(now);  // whether entries are saved is taken in silently
    return;
  }
  WorkSnapshot before = std::exchange(recorded, now);
  stack->push(new SnapshotStep(*this, std::move(before), std::move(now), text));
}

void UndoHistory::TakeInGridSize() { recorded.TakeGridSize(state); }

void UndoHistory::Clear() {
  stack->clear();
  recorded = WorkSnapshot(state);
}

// A change not recorded yet is a step of its own first: undo takes it back,
// and it ends what could be done again, as any new step does.
void UndoHistory::Undo() {
  Record(Text(u8"変更"));
  stack->undo();
}

void UndoHistory::Redo() {
  Record(Text(u8"変更"));
  stack->redo();
}

void UndoHistory::Apply(const WorkSnapshot& from, const WorkSnapshot& to) {
  ApplyChange(state, from, to);
  // What the state now holds: the step's parts as they were (shared with
  // the step), the rest as it is.
  recorded = recorded.Follow(state, &to);
  if (shown) shown();
}

}  // namespace kumoza
