#pragma once

// The page "配置作業": the seat grid with the teacher's desk under it, the
// buttons that number, save and load the seats, the size strip, and the list
// where the drawn numbers are entered next to the names.

#include <QWidget>
#include <iterator>

#include "ui/window/ViewSizes.h"

class QFrame;
class QPushButton;
class QTimer;

namespace kumoza {

struct AppState;
class Clock;
class CommandRunner;
class EntryListModel;
class EntryListView;
class NumberBox;
class Platform;
class SeatGridModel;
class SeatGridView;
class UpDown;

class PlacementPage : public QWidget {
  Q_OBJECT

 public:
  // The page's controls are built when it is first shown, or when Build()
  // asks for them: until then it holds the state's current cells in range and
  // the teacher's desk blinks in the state alone.
  PlacementPage(AppState& state, Platform& platform, Clock& clock, CommandRunner& runner, QWidget* parent = nullptr);

  // Builds the controls, shows the state in them and tells Built(); once.
  void Build();
  bool IsBuilt() const { return built; }
  void setVisible(bool visible) override;

  void ShowState();
  void ShowFlags();
  void ShowDeskPanel();
  // The controls Tab visits, in reading order.
  QList<QWidget*> ReadingOrder() const;
  // Writes what an open cell editor holds into the state.
  void CommitOpenEdits();
  // Return or Enter anywhere in the window: the entry list's next row.
  void MoveToNextEntryRow();
  // The teacher's desk blinks while names taken off desks wait to be placed, one tick each 100 ms.
  void StartBlinking();
  void BlinkTeacherDesk();

  // The sizes of the seat grid as the size strip sets them.
  const ViewSizes& Sizes() const { return sizes; }
  // Shows the seat grid in `newSizes`, without remembering them.
  void SetSizes(const ViewSizes& newSizes);

 signals:
  // "重複番号表示" was pressed.
  void DuplicatesAsked();
  // The controls have just been built.
  void Built();

 private:
  void BuildSeatGrid();
  void BuildSeatButtons();
  void BuildSizeStrip();
  void BuildEntryList();
  void ShowSeatGrid();
  void ShowEntryCurrentCell();
  // The current desk and the current entry cell kept inside the grid and the list.
  void ClampCurrentCells();
  // An up-down of the size strip moved: the grid takes the size at once, and it is remembered.
  void ChangeSize(int ViewSizes::*size, int value);

  // A click on a desk places the first waiting name there; with Ctrl it takes the desk's name off.
  void MoveName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  // The mouse over either grid: the teacher's desk shows whether names wait.
  void ShowWhetherNamesWait();
  // "座席番号チェック"; when every number is there once, the strip at the foot says so.
  void CheckTheSeatNumbers();

  AppState& state;
  Platform& platform;
  Clock& clock;
  CommandRunner& runner;
  ViewSizes sizes;
  bool built = false;

  SeatGridView* seatGridView = nullptr;
  SeatGridModel* seatGridModel = nullptr;
  QFrame* teacherDeskPanel = nullptr;
  QTimer* blinkTimer = nullptr;  // 100 ms, the blinking teacher's desk
  QPushButton* numberSeatsButton = nullptr;
  QPushButton* saveSeatNumbersButton = nullptr;
  QPushButton* loadSeatNumbersButton = nullptr;
  UpDown* sizeUpDowns[std::size(ViewSizeControls)] = {};
  QPushButton* clearSeatGridButton = nullptr;
  EntryListView* entryListView = nullptr;
  EntryListModel* entryListModel = nullptr;
  QPushButton* checkSeatNumbersButton = nullptr;
  QPushButton* showDuplicatesButton = nullptr;
  QPushButton* clearEntryListButton = nullptr;
  QPushButton* saveNumberNamesButton = nullptr;
  QPushButton* loadNumberNamesButton = nullptr;
  QPushButton* pasteButton = nullptr;
};

}  // namespace kumoza
