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
// A step that may take in the next one (`mergeId` other than -1) becomes one
// step with it when both have the same id; it goes when the two together
// changed nothing.
class SnapshotStep : public QUndoCommand {
 public:
  SnapshotStep(UndoHistory& history, WorkSnapshot before, WorkSnapshot after, const QString& text, int mergeId)
      : QUndoCommand(text), history(history), before(std::move(before)), after(std::move(after)), mergeId(mergeId) {}

  void undo() override { history.Apply(after, before); }
  void redo() override {
    // Pushing a step calls redo(): the change has already been made.
    if (pushed) history.Apply(before, after);
    pushed = true;
  }
  int id() const override { return mergeId; }

  // The seat grid's own size of `work` taken into the step's class data
  // after it (and before it too, `both`), nothing else.
  void TakeGridSize(const ClassWork& work, bool both) {
    if (both) before.TakeGridSize(work);
    after.TakeGridSize(work);
  }
  const WorkSnapshot& Before() const { return before; }
  const WorkSnapshot& After() const { return after; }
  bool mergeWith(const QUndoCommand* next) override {
    after = static_cast<const SnapshotStep*>(next)->after;
    setObsolete(!after.ChangedFrom(before));
    return true;
  }

 private:
  UndoHistory& history;
  WorkSnapshot before;
  WorkSnapshot after;
  int mergeId;
  bool pushed = false;
};

UndoHistory::UndoHistory(AppState& state, std::function<void()> shown, QObject* parent)
    : QObject(parent), state(state), shown(std::move(shown)), stack(new QUndoStack(this)), recorded(state) {
  stack->setUndoLimit(StepLimit);
}

UndoHistory::~UndoHistory() = default;

void UndoHistory::Record(const QString& text) { Push(text, -1); }

void UndoHistory::RecordGridSize(const QString& text) {
  if (!FoldIntoSizeStep()) Push(text, gridSizeRun);
}

// The seat grid takes the settings' size when the page is turned: that is
// the end of the size change the up-downs began, and one step with it even
// when other steps (a title typed) came between the two. The step of the
// size change and every step after it take in the grid's new size, as if
// the grid had been fitted then; nothing else of them changes. True when so
// taken in.
bool UndoHistory::FoldIntoSizeStep() {
  const int top = stack->index() - 1;
  if (top < 0 || stack->index() != stack->count()) return false;  // steps to redo: left as they are
  const auto stepAt = [this](int k) { return static_cast<SnapshotStep*>(const_cast<QUndoCommand*>(stack->command(k))); };
  if (stepAt(top)->id() == gridSizeRun) return false;  // the size change is the last step: it takes the fit in
  // Nothing but the seat grid's own size changed since the last step.
  WorkSnapshot fitted = recorded;
  fitted.TakeGridSize(state);
  if (!fitted.ChangedFrom(recorded) || fitted.Follow(state).ChangedFrom(fitted)) return false;
  // The last size change, and the steps since, none of which changed a size.
  int sizeStep = top;
  while (sizeStep >= 0 && stepAt(sizeStep)->id() == -1) --sizeStep;
  if (sizeStep < 0) return false;
  const ClassWork was = recorded.Work();
  const auto sizedAsBefore = [&](const WorkSnapshot& snapshot) {
    const ClassWork work = snapshot.Work();
    return work.columns == state.columns && work.rows == state.rows && work.totalDesks == state.totalDesks &&
           work.seatGrid.columns == was.seatGrid.columns && work.seatGrid.rows == was.seatGrid.rows;
  };
  for (int k = sizeStep; k <= top; ++k) {
    if ((k > sizeStep && !sizedAsBefore(stepAt(k)->Before())) || !sizedAsBefore(stepAt(k)->After())) return false;
  }
  for (int k = sizeStep; k <= top; ++k) stepAt(k)->TakeGridSize(state, k > sizeStep);
  recorded = std::move(fitted);
  return true;
}

void UndoHistory::Push(const QString& text, int mergeId) {
  // Compared with the last step part by part; only the parts that changed are copied.
  WorkSnapshot now = recorded.Follow(state);
  if (!now.ChangedFrom(recorded)) {
    recorded = std::move(now);  // whether entries are saved is taken in silently
    return;
  }
  if (mergeId == -1) EndGridSizeRun();
  WorkSnapshot before = std::exchange(recorded, now);
  stack->push(new SnapshotStep(*this, std::move(before), std::move(now), text, mergeId));
}

// Size changes with nothing else in between are one step; any other step,
// an undo or a redo ends the run.
void UndoHistory::EndGridSizeRun() { ++gridSizeRun; }

void UndoHistory::Clear() {
  stack->clear();
  recorded = WorkSnapshot(state);
  EndGridSizeRun();
}

// A change not recorded yet is a step of its own first: undo takes it back,
// and it ends what could be done again, as any new step does.
void UndoHistory::Undo() {
  Record(Text(u8"変更"));
  EndGridSizeRun();
  stack->undo();
}

void UndoHistory::Redo() {
  Record(Text(u8"変更"));
  EndGridSizeRun();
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
