#include "ui/window/UndoHistory.h"

#include <QUndoCommand>
#include <QUndoStack>

#include "core/state/AppState.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"

namespace kumoza {

// One step: the class data before and after. Neighbouring steps share the
// snapshot between them.
class SnapshotStep : public QUndoCommand {
 public:
  SnapshotStep(UndoHistory& history, std::shared_ptr<const ClassWork> before,
               std::shared_ptr<const ClassWork> after, const QString& text)
      : QUndoCommand(text), history(history), before(std::move(before)), after(std::move(after)) {}

  void undo() override { history.Apply(*after, *before); }
  void redo() override {
    // Pushing a step calls redo(): the change has already been made.
    if (pushed) history.Apply(*before, *after);
    pushed = true;
  }

 private:
  UndoHistory& history;
  std::shared_ptr<const ClassWork> before;
  std::shared_ptr<const ClassWork> after;
  bool pushed = false;
};

UndoHistory::UndoHistory(AppState& state, std::function<void()> shown, QObject* parent)
    : QObject(parent), state(state), shown(std::move(shown)), stack(new QUndoStack(this)) {
  stack->setUndoLimit(StepLimit);
  recorded = std::make_shared<const ClassWork>(state);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::Record(const QString& text) {
  auto now = std::make_shared<const ClassWork>(state);
  if (!WorkChanged(*recorded, *now)) {
    recorded = now;
    return;
  }
  auto before = recorded;
  recorded = now;
  stack->push(new SnapshotStep(*this, before, now, text));
}

void UndoHistory::TakeInGridSize() {
  auto now = std::make_shared<ClassWork>(*recorded);
  now->columns = state.columns;
  now->rows = state.rows;
  now->totalDesks = state.totalDesks;
  now->seatGrid.Resize(state.seatGrid.columns, state.seatGrid.rows);
  recorded = std::move(now);
}

void UndoHistory::Clear() {
  stack->clear();
  recorded = std::make_shared<const ClassWork>(state);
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

void UndoHistory::Apply(const ClassWork& from, const ClassWork& to) {
  ApplyChange(state, from, to);
  // What the state now holds: the step's parts as they were, the rest as it is.
  recorded = std::make_shared<const ClassWork>(state);
  if (shown) shown();
}

}  // namespace kumoza
