/*
 * Shows the seat grid, the entry list and their buttons, and turns clicks, keys and typing into
 * changes of the shared AppState. The controls are made by Build when the page is first shown, so
 * methods that can run earlier check `built`. Button commands go through the runner, which writes
 * open cell editors into the state, runs the command, records the undo step and has the page shown
 * anew; cell edits are only recorded. The view sizes live in `sizes`, outside AppState, and their
 * changes are no undo steps.
 */
#include "ui/window/PlacementPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/GridEditing.h"
#include "core/commands/SeatCheck.h"
#include "core/formats/SeatNumberFile.h"
#include "core/commands/SeatNumbering.h"
#include "core/state/AppState.h"
#include "output/NumberingDocuments.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/controls/UpDown.h"
#include "ui/grids/EntryListModel.h"
#include "ui/grids/EntryListView.h"
#include "ui/grids/SeatGridModel.h"
#include "ui/grids/SeatGridView.h"
#include "ui/looks/Looks.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/window/CommandRunner.h"
#include "ui/window/PageControls.h"

namespace kumoza {

// Only the timer is made here, and it stands still until StartBlinking. The view sizes are
// recalled this early because BuildSeatGrid and ShowState read them.
PlacementPage::PlacementPage(AppState& state, Platform& platform, Clock& clock, CommandRunner& runner, QWidget* parent)
    : QWidget(parent), state(state), platform(platform), clock(clock), runner(runner), sizes(RecallViewSizes()) {
  setObjectName(QStringLiteral("placementPage"));
  setFont(Gothic(12));
  blinkTimer = new QTimer(this);
  // Ten ticks a second. They may come before the page is built; ShowDeskPanel then returns without
  // touching the panel, while the state still gets its ticks.
  blinkTimer->setInterval(100);
  connect(blinkTimer, &QTimer::timeout, this, &PlacementPage::BlinkTeacherDesk);
}

void PlacementPage::Build() {
  if (built) return;
  // Set before the controls are filled: ShowState, ShowFlags and ShowDeskPanel below would skip
  // the new controls while it is false.
  built = true;
  BuildSeatGrid();
  BuildSeatButtons();
  BuildSizeStrip();
  BuildEntryList();
  ShowState();
  ShowFlags();
  ShowDeskPanel();
  // Comes last because the main window answers by asking for ReadingOrder, whose pointers are all
  // set only now.
  emit Built();
}

// The tab widget shows its pages through this call, so turning to the tab for the first time
// builds the page. Hiding it builds nothing, and later showings find it built.
void PlacementPage::setVisible(bool visible) {
  if (visible) Build();  // before showing, so that the new controls show with the page
  QWidget::setVisible(visible);
}

void PlacementPage::BuildSeatGrid() {
  QFrame* seatGridPanel = MakePanel(this, {1, 0, 439, 266}, Bevel::Lowered);
  FillBackground(seatGridPanel, colour::SkyBlue);
  seatGridView = new SeatGridView(seatGridPanel);
  seatGridView->setObjectName(QStringLiteral("seatGridView"));
  seatGridModel = new SeatGridModel(state, this);
  seatGridView->setModel(seatGridModel);
  seatGridView->move(2, 2);
  SetHint(seatGridView, Text(u8"[左クリック] => 氏名挿入、[CTRL]＋[左クリック] => 氏名切り取り"));
  SetAccessibleName(seatGridView, Text(u8"座席番号表"));
  seatGridView->SetCellSize(sizes.cellWidth, sizes.cellHeight);
  connect(seatGridModel, &SeatGridModel::Refused, &runner, &CommandRunner::TellRefusal);
  // Recorded, not run: the edit is done when the signal comes, and Record pushes a step only when
  // the class data did change.
  connect(seatGridModel, &SeatGridModel::Edited, this, [this] { runner.Record(Text(u8"入力")); });
  // The view gets its selection model from setModel, so this connection has to come after it. From
  // here on the state follows the grid's current cell, which DeletePressed below relies on.
  connect(seatGridView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // With no current cell the row and column are -1; the state keeps the last cell
            // instead.
            if (!current.isValid()) return;
            state.seatCurrentColumn = current.column();
            state.seatCurrentRow = current.row();
          });
  connect(seatGridView, &SeatGridView::MouseReleased, this, &PlacementPage::MoveName);
  connect(seatGridView, &SeatGridView::MouseMoved, this, &PlacementPage::ShowWhetherNamesWait);
  connect(seatGridView, &SeatGridView::DeletePressed, this, [this] {
    // The cell is read when the command runs, after the runner has written an open editor into the
    // state.
    runner.Run(Text(u8"削除"), [this] { DeleteDesk(state, state.seatCurrentColumn, state.seatCurrentRow); });
  });
}

void PlacementPage::BuildSeatButtons() {
  // The teacher's desk under the grid: it blinks while names taken off desks wait to be placed.
  teacherDeskPanel = MakePanel(this, {192, 273, 55, 27}, Bevel::None);
  teacherDeskPanel->setObjectName(QStringLiteral("teacherDeskPanel"));
  teacherDeskPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  teacherDeskPanel->setAutoFillBackground(true);
  MakeLabel(teacherDeskPanel, {5, 4}, Text(u8"教　卓"), Gothic(15, true), colour::Yellow);
  SetAccessibleName(teacherDeskPanel, Text(u8"教　卓"));

  numberSeatsButton = MakeButton(this, {2, 273, 88, 25}, Text(u8"座席番号発生"), Gothic(12), colour::Black,
                                 Text(u8"ランダムに座席番号を発生させる"));
  numberSeatsButton->setObjectName(QStringLiteral("numberSeatsButton"));
  saveSeatNumbersButton = MakeButton(this, {256, 273, 88, 25}, Text(u8"座席番号保存"), Gothic(12), colour::Black,
                                     Text(u8"座席番号表を保存しておく"));
  saveSeatNumbersButton->setObjectName(QStringLiteral("saveSeatNumbersButton"));
  loadSeatNumbersButton = MakeButton(this, {351, 273, 88, 25}, Text(u8"座席番号読込"), Gothic(12), colour::Black,
                                     Text(u8"座席番号表を読み込む"));
  loadSeatNumbersButton->setObjectName(QStringLiteral("loadSeatNumbersButton"));
  connect(numberSeatsButton, &QPushButton::clicked, this, [this] {
    runner.Run(Text(u8"座席番号発生"), [this] { NumberSeats(state, clock, platform); });
  });
  connect(saveSeatNumbersButton, &QPushButton::clicked, this, [this] {
    // What the strip said of an earlier save does not stand for this one,
    // which may still fail and tell so.
    runner.ShowOnStrip(QString());
    // Captured by reference, which works because Run finishes the command before it returns. If an
    // error escapes the saving, the list stays empty and no document is handed on to be typeset.
    std::vector<WrittenDocument> written;
    runner.Run(Text(u8"座席番号保存"), [this, &written] { written = SaveSeatNumbers(state, platform); });
    runner.Typeset(written);
  });
  connect(loadSeatNumbersButton, &QPushButton::clicked, this, [this] {
    // A numbering never saved is asked about before the file replaces it.
    std::vector<WrittenDocument> written;
    // False from the question leaves the present numbering alone. When the answer saved it, its
    // documents are in `written` and their PDFs are made below, even if the loading after it
    // fails.
    runner.Run(Text(u8"座席番号読込"), [this, &written] {
      if (MayLeaveNumbering(state, platform, written)) LoadSeatNumbers(state, platform);
    });
    runner.Typeset(written);
  });

  auto* divider = new QFrame(this);
  divider->setGeometry(3, 299, 436, 6);
  divider->setFrameStyle(QFrame::HLine | QFrame::Raised);
}

// Builds one caption, number box and pair of arrows for each row of ViewSizeControls. The index in
// that table is also the index in sizeUpDowns; ShowState and ReadingOrder count on the two staying
// in step.
void PlacementPage::BuildSizeStrip() {
  QFrame* sizePanel = MakePanel(this, {2, 310, 438, 91}, Bevel::Lowered);
  const QFont captionFont = Gothic(15, true);
  const QFont digits = Gothic(16, true);
  for (std::size_t index = 0; index < std::size(ViewSizeControls); ++index) {
    const ViewSizeControl& control = ViewSizeControls[index];
    const QString name = QString::fromLatin1(control.name);
    QLabel* caption = MakeCaption(sizePanel, control.captionAt, Text(control.caption), captionFont, colour::Blue);
    caption->setObjectName(name + QStringLiteral("Caption"));
    NumberBox* box = MakeNumberBox(sizePanel, control.boxAt, digits, colour::Fuchsia, caption->text());
    box->setObjectName(name + QStringLiteral("Edit"));
    UpDown* upDown = MakeUpDown(sizePanel, control.arrows, control.arrowsAt, control.minimum, control.maximum,
                                control.step, box, caption->text());
    upDown->setObjectName(name + QStringLiteral("UpDown"));
    // The handler keeps its own copy of the pointer to member, which tells ChangeSize the field to
    // write: for `&ViewSizes::cellWidth`, a value of 60 ends up in sizes.cellWidth.
    connect(upDown, &UpDown::Changed, this, [this, size = control.size](int value) { ChangeSize(size, value); });
    sizeUpDowns[index] = upDown;
  }
  clearSeatGridButton = MakeButton(sizePanel, {294, 55, 60, 25}, Text(u8"クリア"), Gothic(12, true), colour::Red,
                                   Text(u8"座席番号表をクリアする"));
  clearSeatGridButton->setObjectName(QStringLiteral("clearSeatGridButton"));
  connect(clearSeatGridButton, &QPushButton::clicked, this, [this] {
    runner.Run(Text(u8"座席番号表のクリア"), [this] { ClearSeats(state); });
  });
}

void PlacementPage::BuildEntryList() {
  QFrame* entryListPanel = MakePanel(this, {446, 3, 147, 398}, Bevel::Lowered);
  entryListView = new EntryListView(entryListPanel);
  entryListView->setObjectName(QStringLiteral("entryListView"));
  entryListModel = new EntryListModel(state, this);
  entryListView->setModel(entryListModel);
  entryListView->setGeometry(1, 1, 144, 318);
  entryListView->setFont(Gothic(12));
  entryListView->horizontalHeader()->setFont(Gothic(12));
  entryListView->horizontalHeader()->setFixedHeight(19);
  entryListView->verticalHeader()->setDefaultSectionSize(18);
  SetHint(entryListView, Text(u8"[CTRL]＋[左クリック] => 氏名切り取り"));
  SetAccessibleName(entryListView, Text(u8"生徒氏名"));
  connect(entryListModel, &EntryListModel::Refused, &runner, &CommandRunner::TellRefusal);
  connect(entryListModel, &EntryListModel::Edited, this, [this] { runner.Record(Text(u8"入力")); });
  connect(entryListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            state.entryCurrentColumn = current.column();
            // The state counts the entry rows from 1, the model from 0: the third row shown is 2
            // in the model and 3 in the state. ShowEntryCurrentCell takes the 1 off again. Columns
            // count alike in both.
            state.entryCurrentRow = current.row() + 1;
          });
  connect(entryListView, &EntryListView::MouseMoved, this, &PlacementPage::ShowWhetherNamesWait);
  connect(entryListView, &EntryListView::DeletePressed, this, [this] {
    runner.Run(Text(u8"削除"), [this] { DeleteEntrySeat(state, state.entryCurrentRow); });
  });

  const QFont gothic13 = Gothic(13), bold13 = Gothic(13, true);
  // Makes a button on this panel; the object name is set here because MakeButton does not give
  // one.
  auto button = [&](const char* name, const QRect& at, const QString& caption, const QFont& font, const QColor& ink,
                    const QString& hint) {
    QPushButton* made = MakeButton(entryListPanel, at, caption, font, ink, hint);
    made->setObjectName(QString::fromLatin1(name));
    return made;
  };
  checkSeatNumbersButton = button("checkSeatNumbersButton", {5, 323, 137, 23}, Text(u8"座席番号チェック"), bold13,
                                  colour::Blue, Text(u8"入力した数字の重複・漏れのチェック"));
  showDuplicatesButton = button("showDuplicatesButton", {5, 348, 85, 21}, Text(u8"重複番号表示"), Mincho(12),
                                colour::Black, Text(u8"エラーの表示"));
  clearEntryListButton = button("clearEntryListButton", {94, 348, 48, 21}, Text(u8"クリア"), bold13, colour::Green,
                                Text(u8"生徒氏名をクリアする"));
  clearEntryListButton->setCursor(Qt::PointingHandCursor);
  saveNumberNamesButton = button("saveNumberNamesButton", {5, 373, 44, 21}, Text(u8"保存"), gothic13, colour::Blue,
                                 Text(u8"座席番号付き生徒氏名の保存"));
  loadNumberNamesButton = button("loadNumberNamesButton", {51, 373, 44, 21}, Text(u8"読込"), gothic13, colour::Blue,
                                 Text(u8"座席番号付き生徒氏名を読み込む"));
  pasteButton = button("pasteButton", {98, 373, 44, 21}, Text(u8"貼付"), gothic13, colour::Blue, {});
  connect(checkSeatNumbersButton, &QPushButton::clicked, this, &PlacementPage::CheckTheSeatNumbers);
  // Passed on as the page's own signal: the main window owns the window with the report and opens
  // it. No command runs, so the runner has no part in it.
  connect(showDuplicatesButton, &QPushButton::clicked, this, &PlacementPage::DuplicatesAsked);
  connect(clearEntryListButton, &QPushButton::clicked, this, [this] {
    runner.Run(Text(u8"生徒氏名のクリア"), [this] { ClearEntryList(state, platform); });
  });
  connect(saveNumberNamesButton, &QPushButton::clicked, this, [this] {
    // Saving goes through the runner too, so that a seat number still being typed is written into
    // the state before the file is made.
    runner.Run(Text(u8"保存"), [this] { SaveNumberNames(state, platform); });
  });
  connect(loadNumberNamesButton, &QPushButton::clicked, this, [this] {
    runner.Run(Text(u8"読込"), [this] { LoadNumberNames(state, platform); });
  });
  connect(pasteButton, &QPushButton::clicked, this, [this] {
    runner.Run(Text(u8"貼付"), [this] { PasteSeatNumbers(state, platform); });
  });

  // The columns exist only once the model is set, so their widths come after it. Together they
  // take 120 of the view's 144 pixels.
  entryListView->setColumnWidth(0, 18);
  entryListView->setColumnWidth(1, 22);
  entryListView->setColumnWidth(2, 80);
}

// Valid only after Build, since the pointers are null until then; the main window asks on Built
// and chains the controls behind those of the settings page.
QList<QWidget*> PlacementPage::ReadingOrder() const {
  // Top to bottom, the left half before the right; the size strip row by row.
  QList<QWidget*> order{seatGridView, numberSeatsButton, saveSeatNumbersButton, loadSeatNumbersButton};
  // The table's order is not the reading order, so the indexes are spelled out. They must be
  // changed together with ViewSizeControls when a size is added or moved.
  for (int index : {0, 2, 4, 1, 3}) order << sizeUpDowns[index];
  order << clearSeatGridButton << entryListView << checkSeatNumbersButton << showDuplicatesButton
        << clearEntryListButton << saveNumberNamesButton << loadNumberNamesButton << pasteButton;
  return order;
}

void PlacementPage::StartBlinking() { blinkTimer->start(); }

// ---------------------------------------------------------------------------
// Showing the state.

void PlacementPage::ShowState() {
  // Without controls there is nothing to show, but a command may have made the grid or the list
  // smaller, so the current cells are still brought back inside.
  if (!built) {
    ClampCurrentCells();
    return;
  }
  for (std::size_t index = 0; index < std::size(ViewSizeControls); ++index) {
    // The table names the field and `.*` reads it from `sizes`, so the arrows also follow sizes
    // that came through SetSizes.
    sizeUpDowns[index]->SetPosition(sizes.*ViewSizeControls[index].size);
  }
  // The models announce the cells whose text changed: the grids repaint
  // those, and nothing else.
  ShowSeatGrid();
  entryListModel->Refresh();
  ShowEntryCurrentCell();
}

void PlacementPage::ShowSeatGrid() {
  seatGridView->resize(sizes.tableWidth, sizes.tableHeight);
  QFont cellFont = Gothic(PointsToPixels(sizes.fontSize));
  // This runs after every command, and a new font makes the view measure and paint itself again,
  // so an equal one is not set.
  if (seatGridView->font() != cellFont) seatGridView->setFont(cellFont);
  seatGridModel->Refresh();
  // Comes before the index is made, as the grid may have shrunk: with column 7 current and 6
  // columns left, the current column becomes 5.
  ClampCurrentCells();
  const QModelIndex current = seatGridModel->index(state.seatCurrentRow, state.seatCurrentColumn);
  // A change here comes back through currentChanged, which writes the same row and column into the
  // state, so nothing goes round in a circle.
  if (seatGridView->currentIndex() != current) {
    seatGridView->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  }
}

// Keeps both current cells inside their tables. The seat grid counts from 0 and needs at least one
// column and one row, because std::clamp requires the lower bound not to exceed the upper.
void PlacementPage::ClampCurrentCells() {
  state.seatCurrentColumn = std::clamp(state.seatCurrentColumn, 0, state.seatGrid.columns - 1);
  state.seatCurrentRow = std::clamp(state.seatCurrentRow, 0, state.seatGrid.rows - 1);
  // Rows and columns of the entry list start at 1 here, so 41 rows allow 1 to 40. With one row the
  // subtraction gives 0, and max lifts the upper bound to 1 to keep it from falling below the
  // lower.
  const int lastRow = std::max(1, state.entryList.rows - 1);
  const int lastColumn = std::max(1, state.entryList.columns - 1);
  state.entryCurrentRow = std::clamp(state.entryCurrentRow, 1, lastRow);
  state.entryCurrentColumn = std::clamp(state.entryCurrentColumn, 1, lastColumn);
}

void PlacementPage::ShowEntryCurrentCell() {
  ClampCurrentCells();
  const QModelIndex current = entryListModel->index(state.entryCurrentRow - 1, state.entryCurrentColumn);
  // The clamped row is at least 1 even when the list has no such row; the model's index is then
  // invalid and the view's current cell is left as it is.
  if (current.isValid() && entryListView->currentIndex() != current) {
    entryListView->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  }
}

// Only these four buttons depend on the state's flags; the page's other buttons are not switched
// here.
void PlacementPage::ShowFlags() {
  if (!built) return;
  checkSeatNumbersButton->setEnabled(state.canCheck);
  showDuplicatesButton->setEnabled(state.canShowDuplicates);
  saveNumberNamesButton->setEnabled(state.canSaveEntries);
  pasteButton->setEnabled(state.canPaste);
}

void PlacementPage::ShowDeskPanel() {
  if (!built) return;
  FillBackground(teacherDeskPanel, colour::TeacherDesk(state.deskPanelColour));
}

// Replaces all sizes at once without writing them to the program settings, unlike ChangeSize.
// Before the page is built they are just kept, and BuildSeatGrid and ShowState take them up later.
void PlacementPage::SetSizes(const ViewSizes& newSizes) {
  sizes = newSizes;
  if (!built) return;
  // ShowState sets the table's size, the font and the arrows but not the cells, so the cell size
  // is given to the view separately.
  seatGridView->SetCellSize(sizes.cellWidth, sizes.cellHeight);
  ShowState();
}

// ---------------------------------------------------------------------------
// What the teacher does on the page.

void PlacementPage::CommitOpenEdits() {
  if (!built) return;  // no cell editor was ever open
  // The runner calls this before each command, through the function the main window attached, so
  // that commands work on what has been typed.
  seatGridView->CommitOpenEdit();
  entryListView->CommitOpenEdit();
}

void PlacementPage::MoveToNextEntryRow() {
  // Called for Return or Enter anywhere in the window, before the focused control gets the key,
  // and so also on the settings page while this page is not yet built. Either branch below clamps
  // the row the move arrives at.
  MoveEntryRowDown(state);
  // Only the current cell: a cell being edited keeps what was typed and is
  // written when the current row moves on.
  if (built) {
    ShowEntryCurrentCell();
  } else {
    ClampCurrentCells();
  }
}

// Reached from the arrows of the size strip, so the controls exist. The new value is remembered at
// once and does not pass through the runner, which keeps it out of the undo history.
void PlacementPage::ChangeSize(int ViewSizes::*size, int value) {
  sizes.*size = value;
  RememberViewSizes(sizes);
  // Pointers to members compare equal when they name the same field. The two cell measures go
  // straight to the view; the others are applied by ShowSeatGrid.
  if (size == &ViewSizes::cellWidth || size == &ViewSizes::cellHeight) {
    seatGridView->SetCellSize(sizes.cellWidth, sizes.cellHeight);  // also columns widened by dragging
  } else {
    ShowSeatGrid();
  }
}

// A left click with Ctrl takes a name off a desk, one without it puts a name down. No cell is
// passed on: both commands get the state, whose seatCurrentColumn and seatCurrentRow follow the
// grid's current cell.
void PlacementPage::MoveName(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button != Qt::LeftButton) return;
  runner.Run(Text(u8"氏名の移動"), [this, modifiers] {
    (modifiers & Qt::ControlModifier) ? CutName(state) : PasteName(state, platform);
  });
}

// Mouse moves over either grid come here and, like the timer's ticks, skip the runner: it would
// write an open editor into the state and show both pages again at every move.
void PlacementPage::ShowWhetherNamesWait() {
  QueueIndicatorMouseMove(state);
  ShowDeskPanel();
}

// Each tick lets the state choose the desk's colour and then paints only the panel, so the
// blinking leaves cell editors and the undo history alone.
void PlacementPage::BlinkTeacherDesk() {
  QueueIndicatorTick(state);
  ShowDeskPanel();
}

void PlacementPage::CheckTheSeatNumbers() {
  // Stays false when an error escapes the check, so the strip reports success only after a check
  // that ran to its end and passed.
  bool passed = false;
  runner.Run(Text(u8"座席番号チェック"), [this, &passed] { passed = CheckSeatNumbers(state, platform); });
  if (passed) runner.ShowOnStrip(messages::SeatNumbersChecked(state.studentCount));
}

}  // namespace kumoza
