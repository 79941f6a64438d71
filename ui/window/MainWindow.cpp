// The main window: the menus, the settings page where the teacher describes
// the classroom, and the placement page where desks are numbered, the drawn
// numbers are entered and checked, and the seating chart is made.

#include "ui/window/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QUndoStack>
#include <algorithm>
#include <optional>
#include <vector>

#include "core/commands/ClassListImport.h"
#include "core/state/AppState.h"
#include "core/commands/GridEditing.h"
#include "core/system/Platform.h"
#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatCheck.h"
#include "core/commands/SeatNumberFile.h"
#include "core/commands/SeatNumbering.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "ui/dialogs/ImportWindow.h"
#include "ui/grids/EntryListModel.h"
#include "ui/grids/EntryListView.h"
#include "ui/grids/LayoutPreview.h"
#include "ui/grids/SeatGridModel.h"
#include "ui/grids/SeatGridView.h"
#include "core/system/InstanceLock.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"
#include "ui/controls/Mascot.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/DuplicateListWindow.h"
#include "ui/dialogs/ManualWindow.h"
#include "ui/qt/ProgramSettings.h"
#include "pdf/Typesetter.h"
#include "ui/controls/TypesettingBar.h"
#include "ui/preview/LastPdfs.h"
#include "ui/window/UndoHistory.h"
#include "ui/controls/UpDown.h"

namespace kumoza {

namespace {

// The page tabs keep the height of the layout: the stand-in face has a taller
// line than its glyphs need, and a tab sized to the line would leave the
// pages too short for their controls.
class TabHeightStyle : public QProxyStyle {
 public:
  explicit TabHeightStyle(int height) : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))), height(height) {}
  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                         const QWidget* widget) const override {
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab) result.setHeight(height);
    return result;
  }

 private:
  int height;
};

NumberBox* MakeNumberBox(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& background,
                         const QString& name) {
  auto* box = new NumberBox(parent);
  box->setGeometry(geometry);
  box->setFont(font);
  box->setFrame(true);
  SetColour(box, QPalette::Base, background);
  SetAccessibleName(box, name);
  return box;
}

UpDown* MakeUpDown(QWidget* parent, Qt::Orientation orientation, const QRect& geometry, int minimum, int maximum,
                   int step, NumberBox* box, const QString& caption) {
  auto* upDown = new UpDown(orientation, parent);
  upDown->setGeometry(geometry);
  upDown->SetRange(minimum, maximum);
  upDown->SetStep(step);
  upDown->SetAssociate(box);
  upDown->SetCaption(caption);
  return upDown;
}

QPushButton* MakeButton(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                        const QColor& textColour, const QString& hint = {}) {
  auto* button = new QPushButton(caption, parent);
  button->setGeometry(geometry);
  button->setFont(font);
  SetColour(button, QPalette::ButtonText, textColour);
  SetAccessibleName(button, caption);
  if (!hint.isEmpty()) SetHint(button, hint);
  return button;
}

QRadioButton* MakeRadio(QWidget* parent, QPoint at, const QString& caption) {
  auto* radio = new QRadioButton(caption, parent);
  radio->setFont(Gothic(16, true));
  SetColour(radio, QPalette::WindowText, colour::Navy);
  SetColour(radio, QPalette::ButtonText, colour::Navy);
  radio->setCursor(Qt::PointingHandCursor);
  radio->move(at);
  radio->adjustSize();
  SetAccessibleName(radio, caption);
  return radio;
}

}  // namespace

MainWindow::MainWindow(AppState& state, Platform& platform, Clock& clock, const std::string& executablePath,
               QWidget* parent)
    : QMainWindow(parent), state(state), platform(platform), clock(clock) {
  setWindowTitle(Text(u8"座席表作成"));
  setFont(Gothic(12));
  move(148, 82);
  // The sizes of the seat grid's view and the working folder of the last run.
  RecallSettings(state);
  rememberedFolder = state.workingFolder;
  history = new UndoHistory(state, [this] { ShowAll(); }, this);

  BuildMenus();

  auto* client = new QWidget(this);
  client->setFixedSize(623, 447);
  setCentralWidget(client);
  mainPanel = MakePanel(client, {5, 0, 613, 442}, Bevel::Lowered);
  pages = new QTabWidget(mainPanel);
  pages->setGeometry(4, 6, 605, 433);
  settingsPage = new QWidget();
  placementPage = new QWidget();
  pages->addTab(settingsPage, Text(u8"初期設定"));
  pages->addTab(placementPage, Text(u8"配置作業"));
  pages->tabBar()->setFont(Gothic(16, true));
  auto* tabStyle = new TabHeightStyle(24);
  tabStyle->setParent(pages);
  pages->tabBar()->setStyle(tabStyle);
  for (int page = 0; page < 2; ++page) pages->tabBar()->setTabTextColor(page, colour::Blue);
  pages->setAccessibleName(Text(u8"ページ"));
  BuildSettingsPage();
  BuildPlacementPage();
  SetReadingOrder();
  pages->setCurrentIndex(0);
  connect(pages, &QTabWidget::currentChanged, this, [this] { PageChanged(); });

  // Along the foot of the window, below every other control: PDFs of the
  // documents the save commands write.
  typesettingBar = new TypesettingBar(this);
  setStatusBar(typesettingBar);
  // Each PDF made opens in the preview of its kind.
  connect(typesettingBar->typesetter, &Typesetter::PdfReady, lastPdfs, &LastPdfs::PdfReady);
  connect(typesettingBar, &TypesettingBar::Tell, this,
          [this](const QString& message) { this->platform.ShowMessage(message.toStdString()); });

  blinkTimer = new QTimer(this);
  blinkTimer->setInterval(100);
  connect(blinkTimer, &QTimer::timeout, this, &MainWindow::BlinkTimerTick);

  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the window cannot be resized

  StartUp(executablePath);
  if (startRefused) return;

  // The duplicate, manual and about windows, hidden until asked for.
  duplicateListWindow = new DuplicateListWindow(state, this);
  manualWindow = new ManualWindow(this);
  aboutWindow = new AboutWindow(this);
  history->Clear();  // the start is no step
  connect(history->Stack(), &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
  connect(history->Stack(), &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
  undoAction->setEnabled(false);
  redoAction->setEnabled(false);
  ShowAll();
  blinkTimer->start();
  qApp->installEventFilter(this);  // the window sees every key before the focused control
}

MainWindow::~MainWindow() {
  qApp->removeEventFilter(this);
  ShutDown();
  // Taking the window down moves the focus out of its controls (the title
  // then reports its editing finished); nothing may reach this window's
  // handlers once its own part is gone.
  for (QObject* child : findChildren<QObject*>()) child->disconnect(this);
}

// ---------------------------------------------------------------------------
// Building the window, in layout order.

void MainWindow::BuildMenus() {
  fileMenu = menuBar()->addMenu(Text(u8"ファイル(&F)"));
  openRosterAction = fileMenu->addAction(Text(u8"生徒氏名読込(&O)"));
  importClassListAction = fileMenu->addAction(Text(u8"名簿の取り込み…(&I)"));
  importClassListAction->setToolTip(Text(u8"表計算ソフトや校務システムの名簿（CSV）を生徒氏名データにして読み込む"));
  fileMenuSeparator = fileMenu->addSeparator();
  viewSeatNumberSheetPdfAction = fileMenu->addAction(Text(u8"座席番号表の PDF を見る(&B)"));
  viewLotterySlipsPdfAction = fileMenu->addAction(Text(u8"くじの PDF を見る(&K)"));
  viewSeatingChartPdfAction = fileMenu->addAction(Text(u8"座席表の PDF を見る(&S)"));
  pdfMenuSeparator = fileMenu->addSeparator();
  quitAction = fileMenu->addAction(Text(u8"終了(&Q)"));
  showRosterAction = menuBar()->addAction(Text(u8"生徒氏名表示(&D)"));
  assembleChartAction = menuBar()->addAction(Text(u8"座席表作成(&Z)"));
  outputChartAction = menuBar()->addAction(Text(u8"座席表出力(&O)"));
  // Undo and redo of the changes to the seat grid, the entry list and the
  // title. An open cell editor or the title box takes Ctrl+Z for its own typing.
  editMenu = menuBar()->addMenu(Text(u8"編集(&E)"));
  undoAction = editMenu->addAction(Text(u8"元に戻す(&U)"));
  undoAction->setShortcut(QKeySequence::Undo);
  redoAction = editMenu->addAction(Text(u8"やり直し(&R)"));
  QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
    if (!redoKeys.contains(keys)) redoKeys << keys;
  }
  redoAction->setShortcuts(redoKeys);
  helpMenu = menuBar()->addMenu(Text(u8"ヘルプ(&H)"));
  manualAction = helpMenu->addAction(Text(u8"マニュアル(&M)"));
  helpMenuSeparator = helpMenu->addSeparator();
  aboutAction = helpMenu->addAction(Text(u8"バージョン情報(&A)"));

  connect(openRosterAction, &QAction::triggered, this, &MainWindow::OpenRosterChosen);
  connect(importClassListAction, &QAction::triggered, this, &MainWindow::ImportClassListChosen);
  connect(quitAction, &QAction::triggered, this, &MainWindow::QuitChosen);
  connect(showRosterAction, &QAction::triggered, this, &MainWindow::ShowRosterChosen);
  connect(assembleChartAction, &QAction::triggered, this, &MainWindow::AssembleChartChosen);
  connect(outputChartAction, &QAction::triggered, this, &MainWindow::OutputChartChosen);
  connect(manualAction, &QAction::triggered, this, &MainWindow::ManualChosen);
  connect(aboutAction, &QAction::triggered, this, &MainWindow::AboutChosen);
  // The previews of the PDFs made, each opened again for its last PDF.
  lastPdfs = new LastPdfs(this, [this](const QString& message) { platform.ShowMessage(message.toStdString()); });
  connect(viewSeatNumberSheetPdfAction, &QAction::triggered, this,
          [this] { lastPdfs->ShowLast(LastPdfs::Kind::SeatNumberSheet); });
  connect(viewLotterySlipsPdfAction, &QAction::triggered, this,
          [this] { lastPdfs->ShowLast(LastPdfs::Kind::LotterySlips); });
  connect(viewSeatingChartPdfAction, &QAction::triggered, this,
          [this] { lastPdfs->ShowLast(LastPdfs::Kind::SeatingChart); });
  connect(undoAction, &QAction::triggered, this, &MainWindow::UndoChosen);
  connect(redoAction, &QAction::triggered, this, &MainWindow::RedoChosen);
}

void MainWindow::BuildSettingsPage() {
  QWidget* page = settingsPage;
  page->setFont(Gothic(13));

  // Title.
  titleCaption = MakeCaption(page, {6, 6, 65, 31}, Text(u8"表　題"), Gothic(19, true), colour::Blue);
  titlePanel = MakePanel(page, {78, 6, 511, 32}, Bevel::Lowered);
  titleEdit = new QLineEdit(titlePanel);
  titleEdit->setGeometry(2, 2, 507, 29);
  titleEdit->setFont(Gothic(21, true));
  titleEdit->setCursor(Qt::PointingHandCursor);
  SetColour(titleEdit, QPalette::Base, colour::Yellow);
  SetHint(titleEdit, Text(u8"表題をここに書くように。"));
  SetAccessibleName(titleEdit, Text(u8"表　題"));
  connect(titleEdit, &QLineEdit::textEdited, this, &MainWindow::TitleEdited);
  connect(titleEdit, &QLineEdit::editingFinished, this, [this] { history->Record(Text(u8"表題の変更")); });

  // Desk layout.
  const QString layoutHint = Text(u8"教室内の机の数を縦(列数)と横(行数)で指定する。");
  deskLayoutPanel = MakePanel(page, {5, 46, 275, 245}, Bevel::Lowered);
  deskLayoutCaption = MakeCaption(deskLayoutPanel, {8, 12, 170, 27}, Text(u8"教室内机配置状況"), Gothic(16, true), colour::Green);
  SetHint(deskLayoutCaption, layoutHint);
  totalDesksEdit = MakeNumberBox(deskLayoutPanel, {183, 12, 44, 27}, Gothic(19, true), colour::Yellow, Text(u8"机の総数"));
  SetHint(totalDesksEdit, Text(u8"教室内の机の総数"));
  totalDesksUnitLabel = MakeLabel(deskLayoutPanel, {230, 12}, Text(u8"個"), Gothic(21, true), colour::Black);

  columnsCaption = MakeCaption(deskLayoutPanel, {8, 62, 65, 27}, Text(u8"列　数"), Gothic(19, true), colour::Blue);
  columnsEdit = MakeNumberBox(deskLayoutPanel, {77, 62, 32, 27}, Gothic(19, true), colour::Yellow, columnsCaption->text());
  SetHint(columnsEdit, Text(u8"机の列数が入る"));
  columnsUpDown = MakeUpDown(deskLayoutPanel, Qt::Horizontal, {109, 62, 48, 27}, MinGridSize, MaxGridSize, +1, columnsEdit,
                       columnsCaption->text());
  connect(columnsUpDown, &UpDown::Changed, this, &MainWindow::ColumnsChanging);

  rowsEdit = MakeNumberBox(deskLayoutPanel, {8, 96, 35, 27}, Gothic(19, true), colour::Yellow, Text(u8"行　数"));
  SetHint(rowsEdit, Text(u8"机の行数が入る"));
  rowsUpDown = MakeUpDown(deskLayoutPanel, Qt::Vertical, {43, 96, 27, 27}, MinGridSize, MaxGridSize, -1, rowsEdit,
                       Text(u8"行　数"));
  connect(rowsUpDown, &UpDown::Changed, this, &MainWindow::RowsChanging);
  rowsCaption = MakeCaption(deskLayoutPanel, {5, 128, 65, 27}, Text(u8"行　数"), Gothic(19, true), colour::Blue);

  layoutPreviewPanel = MakePanel(deskLayoutPanel, {76, 94, 152, 146}, Bevel::Lowered);
  FillBackground(layoutPreviewPanel, colour::Lime);
  SetHint(layoutPreviewPanel, layoutHint);
  layoutPreview = new LayoutPreview(layoutPreviewPanel);
  layoutPreview->setGeometry(1, 2, 150, 110);
  SetAccessibleName(layoutPreview, Text(u8"机の配置"));
  previewDeskLabel = MakeCaption(layoutPreviewPanel, {48, 116, 55, 27}, Text(u8"教　卓"), Gothic(15, true), colour::Yellow,
                       Bevel::Raised);
  FillBackground(previewDeskLabel, colour::Blue);
  SetHint(previewDeskLabel, Text(u8"席の列数＆行数？"));

  // Naming mode.
  namingModePanel = MakePanel(page, {289, 46, 301, 118}, Bevel::Lowered);
  namingModeCaption = MakeCaption(namingModePanel, {8, 8, 285, 27}, Text(u8"配置作業時に何使う？"), Gothic(16, true), colour::Green);
  SetHint(namingModeCaption, Text(u8"配置作業時では、姓のみでも行える。印字は、姓名ともに記述される。"));
  namingModeGroup = new QGroupBox(namingModePanel);
  namingModeGroup->setGeometry(8, 40, 285, 70);
  SetAccessibleName(namingModeGroup, namingModeCaption->text());
  fullNameRadio = MakeRadio(namingModeGroup, {24, 10}, Text(u8"姓　名"));
  surnameOnlyRadio = MakeRadio(namingModeGroup, {24, 38}, Text(u8"姓のみ"));

  // Ruby.
  rubyPanel = MakePanel(page, {289, 173, 301, 118}, Bevel::Lowered);
  rubyCaption = MakeCaption(rubyPanel, {8, 8, 285, 27}, Text(u8"氏名にルビ付ける？／付けない？"), Gothic(16, true),
                       colour::Green);
  SetHint(rubyCaption, Text(u8"氏名にルビを付けない／付けるを指定する。"));
  rubyGroup = new QGroupBox(rubyPanel);
  rubyGroup->setGeometry(8, 40, 285, 70);
  SetAccessibleName(rubyGroup, rubyCaption->text());
  withRubyRadio = MakeRadio(rubyGroup, {24, 10}, Text(u8"ルビ付き"));
  withoutRubyRadio = MakeRadio(rubyGroup, {24, 38}, Text(u8"ルビなし"));
  for (QRadioButton* radio : {withoutRubyRadio, withRubyRadio, fullNameRadio, surnameOnlyRadio}) {
    connect(radio, &QRadioButton::toggled, this, [this] { ModeChosen(); });
  }

  // Banner.
  bannerPanel = new QFrame(page);
  bannerPanel->setGeometry(4, 297, 587, 103);
  bannerPanel->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  bannerPanel->setLineWidth(2);
  FillBackground(bannerPanel, colour::Blue);
  // The banner's large letters stand on the baseline the layout's Mincho face
  // gives them (0.86 of the size below the label's top); the stand-in face has
  // a taller ascent and would push them onto the banner's lower edge.
  auto onLayoutBaseline = [](QLabel* label, int pixelSize) {
    int shift = label->fontMetrics().ascent() - static_cast<int>(pixelSize * 0.86);
    if (shift > 0) label->move(label->x(), label->y() - shift);
    return label;
  };
  bannerAuthorLabel = onLayoutBaseline(
      MakeLabel(bannerPanel, {12, 48}, Text(u8"ミズハネ"), Mincho(37, true, true), colour::White), 37);
  bannerNameLabel = onLayoutBaseline(
      MakeLabel(bannerPanel, {353, 29}, Text(u8"クモザ　"), Mincho(64, true, true), colour::Yellow), 64);
  // Shown only while the mouse is over the banner.
  bannerReadingLabel = MakeLabelSizedWhenShown(bannerPanel, {425, 10}, Text(u8"くもざ"), Mincho(15, false, true), colour::Black);
  bannerReadingLabel->setVisible(false);

  for (QWidget* surface : {static_cast<QWidget*>(bannerPanel), static_cast<QWidget*>(deskLayoutPanel),
                           static_cast<QWidget*>(rubyGroup)}) {
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
  }
}

void MainWindow::BuildPlacementPage() {
  QWidget* page = placementPage;
  page->setFont(Gothic(12));
  BuildSeatGridView();

  teacherDeskPanel = MakePanel(page, {192, 273, 55, 27}, Bevel::None);
  teacherDeskPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  teacherDeskPanel->setAutoFillBackground(true);
  teacherDeskLabel = MakeLabel(teacherDeskPanel, {5, 4}, Text(u8"教　卓"), Gothic(15, true), colour::Yellow);
  SetAccessibleName(teacherDeskPanel, Text(u8"教　卓"));

  numberSeatsButton = MakeButton(page, {2, 273, 88, 25}, Text(u8"座席番号発生"), Gothic(12), colour::Black,
                       Text(u8"ランダムに座席番号を発生させる"));
  saveSeatNumbersButton = MakeButton(page, {256, 273, 88, 25}, Text(u8"座席番号保存"), Gothic(12), colour::Black,
                       Text(u8"座席番号表を保存しておく"));
  loadSeatNumbersButton = MakeButton(page, {351, 273, 88, 25}, Text(u8"座席番号読込"), Gothic(12), colour::Black,
                       Text(u8"座席番号表を読み込む"));
  connect(numberSeatsButton, &QPushButton::clicked, this, &MainWindow::NumberSeatsClicked);
  connect(saveSeatNumbersButton, &QPushButton::clicked, this, &MainWindow::SaveSeatNumbersClicked);
  connect(loadSeatNumbersButton, &QPushButton::clicked, this, &MainWindow::LoadSeatNumbersClicked);

  placementDivider = new QFrame(page);
  placementDivider->setGeometry(3, 299, 436, 6);
  placementDivider->setFrameStyle(QFrame::HLine | QFrame::Raised);

  // The size strip.
  sizePanel = MakePanel(page, {2, 310, 438, 91}, Bevel::Lowered);
  const QFont captionFont = Gothic(15, true);
  const QFont digits = Gothic(16, true);
  tableWidthCaption = MakeCaption(sizePanel, {7, 11, 55, 24}, Text(u8"表横幅"), captionFont, colour::Blue);
  tableWidthEdit = MakeNumberBox(sizePanel, {65, 11, 42, 24}, digits, colour::Fuchsia, tableWidthCaption->text());
  tableWidthUpDown = MakeUpDown(sizePanel, Qt::Horizontal, {107, 11, 35, 24}, 200, 437, +1, tableWidthEdit, tableWidthCaption->text());
  tableHeightCaption = MakeCaption(sizePanel, {8, 56, 55, 24}, Text(u8"表縦幅"), captionFont, colour::Blue);
  tableHeightEdit = MakeNumberBox(sizePanel, {65, 56, 42, 24}, digits, colour::Fuchsia, tableHeightCaption->text());
  tableHeightUpDown = MakeUpDown(sizePanel, Qt::Vertical, {107, 56, 23, 24}, 100, 264, -1, tableHeightEdit, tableHeightCaption->text());
  cellWidthCaption = MakeCaption(sizePanel, {151, 11, 55, 24}, Text(u8"セル横"), captionFont, colour::Blue);
  cellWidthEdit = MakeNumberBox(sizePanel, {208, 11, 42, 24}, digits, colour::Fuchsia, cellWidthCaption->text());
  cellWidthUpDown = MakeUpDown(sizePanel, Qt::Horizontal, {250, 11, 35, 24}, 40, 100, +1, cellWidthEdit, cellWidthCaption->text());
  cellHeightCaption = MakeCaption(sizePanel, {151, 56, 55, 24}, Text(u8"セル縦"), captionFont, colour::Blue);
  cellHeightEdit = MakeNumberBox(sizePanel, {208, 56, 42, 24}, digits, colour::Fuchsia, cellHeightCaption->text());
  cellHeightUpDown = MakeUpDown(sizePanel, Qt::Vertical, {250, 56, 23, 24}, 16, 30, -1, cellHeightEdit, cellHeightCaption->text());
  fontSizeCaption = MakeCaption(sizePanel, {294, 11, 84, 25}, Text(u8"文字サイズ"), captionFont, colour::Blue);
  fontSizeEdit = MakeNumberBox(sizePanel, {380, 11, 25, 24}, digits, colour::Fuchsia, fontSizeCaption->text());
  fontSizeUpDown = MakeUpDown(sizePanel, Qt::Vertical, {405, 11, 23, 24}, 1, 20, +1, fontSizeEdit, fontSizeCaption->text());
  connect(tableWidthUpDown, &UpDown::Changed, this, &MainWindow::TableWidthChanging);
  connect(tableHeightUpDown, &UpDown::Changed, this, &MainWindow::TableHeightChanging);
  connect(cellWidthUpDown, &UpDown::Changed, this, &MainWindow::CellWidthChanging);
  connect(cellHeightUpDown, &UpDown::Changed, this, &MainWindow::CellHeightChanging);
  connect(fontSizeUpDown, &UpDown::Changed, this, &MainWindow::FontSizeChanging);
  clearSeatGridButton = MakeButton(sizePanel, {294, 55, 60, 25}, Text(u8"クリア"), Gothic(12, true), colour::Red,
                       Text(u8"座席番号表をクリアする"));
  connect(clearSeatGridButton, &QPushButton::clicked, this, &MainWindow::ClearSeatGridClicked);

  BuildEntryListView();
}

void MainWindow::BuildSeatGridView() {
  seatGridPanel = MakePanel(placementPage, {1, 0, 439, 266}, Bevel::Lowered);
  FillBackground(seatGridPanel, colour::SkyBlue);
  seatGridView = new SeatGridView(seatGridPanel);
  seatGridModel = new SeatGridModel(state, this);
  seatGridView->setModel(seatGridModel);
  seatGridView->move(2, 2);
  SetColour(seatGridView->viewport(), QPalette::Base, colour::Fuchsia);
  SetColour(seatGridView, QPalette::Base, colour::Fuchsia);
  SetHint(seatGridView, Text(u8"[左クリック] => 氏名挿入、[CTRL]＋[左クリック] => 氏名切り取り"));
  SetAccessibleName(seatGridView, Text(u8"座席番号表"));
  seatGridView->SetCellSize(state.cellWidth, state.cellHeight);
  connect(seatGridModel, &SeatGridModel::Refused, this, &MainWindow::TellRefusal);
  connect(seatGridModel, &SeatGridModel::Edited, this, [this] { history->Record(Text(u8"入力")); });
  connect(seatGridView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            state.seatCurrentColumn = current.column();
            state.seatCurrentRow = current.row();
          });
  connect(seatGridView, &SeatGridView::MouseReleased, this, &MainWindow::SeatGridMouseUp);
  connect(seatGridView, &SeatGridView::MouseMoved, this, &MainWindow::SeatGridMouseMove);
  connect(seatGridView, &SeatGridView::DeletePressed, this, &MainWindow::SeatGridDeletePressed);
}

void MainWindow::BuildEntryListView() {
  entryListPanel = MakePanel(placementPage, {446, 3, 147, 398}, Bevel::Lowered);
  entryListView = new EntryListView(entryListPanel);
  entryListModel = new EntryListModel(state, this);
  entryListView->setModel(entryListModel);
  entryListView->setGeometry(1, 1, 144, 318);
  entryListView->setFont(Gothic(12));
  entryListView->horizontalHeader()->setFont(Gothic(12));
  entryListView->horizontalHeader()->setFixedHeight(19);
  entryListView->verticalHeader()->setDefaultSectionSize(18);
  SetColour(entryListView, QPalette::Base, colour::MoneyGreen);
  SetColour(entryListView->viewport(), QPalette::Base, colour::MoneyGreen);
  SetHint(entryListView, Text(u8"[CTRL]＋[左クリック] => 氏名切り取り"));
  SetAccessibleName(entryListView, Text(u8"生徒氏名"));
  connect(entryListModel, &EntryListModel::Refused, this, &MainWindow::TellRefusal);
  connect(entryListModel, &EntryListModel::Edited, this, [this] { history->Record(Text(u8"入力")); });
  connect(entryListView->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            state.entryCurrentColumn = current.column();
            state.entryCurrentRow = current.row() + 1;
          });
  connect(entryListView, &EntryListView::MouseMoved, this, &MainWindow::EntryListMouseMove);
  connect(entryListView, &EntryListView::DeletePressed, this, &MainWindow::EntryListDeletePressed);

  const QFont gothic13 = Gothic(13), bold13 = Gothic(13, true);
  checkSeatNumbersButton = MakeButton(entryListPanel, {5, 323, 137, 23}, Text(u8"座席番号チェック"), bold13, colour::Blue,
                       Text(u8"入力した数字の重複・漏れのチェック"));
  showDuplicatesButton = MakeButton(entryListPanel, {5, 348, 85, 21}, Text(u8"重複番号表示"), Mincho(12), colour::Black,
                       Text(u8"エラーの表示"));
  clearEntryListButton = MakeButton(entryListPanel, {94, 348, 48, 21}, Text(u8"クリア"), bold13, colour::Green,
                       Text(u8"生徒氏名をクリアする"));
  clearEntryListButton->setCursor(Qt::PointingHandCursor);
  saveNumberNamesButton = MakeButton(entryListPanel, {5, 373, 44, 21}, Text(u8"保存"), gothic13, colour::Blue,
                       Text(u8"座席番号付き生徒氏名の保存"));
  loadNumberNamesButton = MakeButton(entryListPanel, {51, 373, 44, 21}, Text(u8"読込"), gothic13, colour::Blue,
                       Text(u8"座席番号付き生徒氏名を読み込む"));
  pasteButton = MakeButton(entryListPanel, {98, 373, 44, 21}, Text(u8"貼付"), gothic13, colour::Blue);
  connect(checkSeatNumbersButton, &QPushButton::clicked, this, &MainWindow::CheckSeatNumbersClicked);
  connect(showDuplicatesButton, &QPushButton::clicked, this, &MainWindow::ShowDuplicatesClicked);
  connect(clearEntryListButton, &QPushButton::clicked, this, &MainWindow::ClearEntryListClicked);
  connect(saveNumberNamesButton, &QPushButton::clicked, this, &MainWindow::SaveNumberNamesClicked);
  connect(loadNumberNamesButton, &QPushButton::clicked, this, &MainWindow::LoadNumberNamesClicked);
  connect(pasteButton, &QPushButton::clicked, this, &MainWindow::PasteClicked);
}

void MainWindow::SetReadingOrder() {
  // Each page from top to bottom, its left half before its right half; the
  // size strip row by row.
  const std::initializer_list<QWidget*> settings{titleEdit,     columnsUpDown,    rowsUpDown,     fullNameRadio,
                                                 surnameOnlyRadio, withRubyRadio, withoutRubyRadio};
  const std::initializer_list<QWidget*> placement{
      seatGridView,      numberSeatsButton,      saveSeatNumbersButton, loadSeatNumbersButton, tableWidthUpDown,
      cellWidthUpDown,   fontSizeUpDown,         tableHeightUpDown,     cellHeightUpDown,      clearSeatGridButton,
      entryListView,     checkSeatNumbersButton, showDuplicatesButton,  clearEntryListButton,  saveNumberNamesButton,
      loadNumberNamesButton, pasteButton};
  QWidget* previous = pages->tabBar();
  for (const auto& page : {settings, placement}) {
    for (QWidget* next : page) {
      setTabOrder(previous, next);
      previous = next;
    }
  }
}

// ---------------------------------------------------------------------------
// Start-up and shut-down.

void MainWindow::StartUp(const std::string& executablePath) {
  const InstanceLock lock = AcquireInstanceLock(executablePath);
  if (lock.result == InstanceLockResult::AlreadyRunning) {
    platform.ShowMessage(Utf8(u8"「クモザ」は既に起動されています。"));
    startRefused = true;
    return;
  }
  state.instanceLockHandle = lock.handle;  // -1 when no lock could be made: the program runs anyway

  entryListView->setColumnWidth(0, 18);
  entryListView->setColumnWidth(1, 22);
  entryListView->setColumnWidth(2, 80);

  // The mascot, in the corner of the main panel above both pages, showing its first frame.
  mascotPanel = new MascotPanel(state, mainPanel, &clock);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!startRefused && !MayClose()) {
    event->ignore();
    return;
  }
  typesettingBar->typesetter->Cancel();  // the PDFs still being made
  ShutDown();
  QMainWindow::closeEvent(event);
}

bool MainWindow::MayClose() {
  CommitOpenEdits();
  if (typesettingBar->typesetter->IsRunning() &&
      !platform.AskYesNo(Utf8(u8"PDF を作っています。中止して終了しますか？"))) {
    return false;
  }
  if (!HasUnsavedSeatEntries(state)) return true;
  bool mayClose = false;
  Run(Text(u8"保存"), [this, &mayClose] { mayClose = MayLeaveSeatEntries(state, platform); });
  return mayClose;
}

void MainWindow::ShutDown() {
  if (state.instanceLockHandle < 0) return;
  ReleaseInstanceLock(state.instanceLockHandle);
  state.instanceLockHandle = -1;
}

// ---------------------------------------------------------------------------
// Views.

void MainWindow::ShowSettings() {
  const QString title = FromSjis(state.title);
  if (titleEdit->text() != title) titleEdit->setText(title);
  // The boxes show the settings as they are, also a value that came from a
  // file outside the range of the arrows.
  columnsUpDown->SetPosition(state.columns);
  columnsEdit->setText(QString::number(state.columns));
  rowsUpDown->SetPosition(state.rows);
  rowsEdit->setText(QString::number(state.rows));
  totalDesksEdit->setText(QString::number(state.totalDesks));
  layoutPreview->SetSize(state.columns, state.rows);

  (state.namingMode == NamingMode::FullName ? fullNameRadio : surnameOnlyRadio)->setChecked(true);
  (state.rubyMode == RubyMode::WithRuby ? withRubyRadio : withoutRubyRadio)->setChecked(true);

  tableWidthUpDown->SetPosition(state.tableWidth);
  tableHeightUpDown->SetPosition(state.tableHeight);
  cellWidthUpDown->SetPosition(state.cellWidth);
  cellHeightUpDown->SetPosition(state.cellHeight);
  fontSizeUpDown->SetPosition(state.fontSize);
}

void MainWindow::ShowSeatGrid() {
  seatGridView->resize(state.tableWidth, state.tableHeight);
  QFont cellFont = Gothic(PointsToPixels(state.fontSize));
  if (seatGridView->font() != cellFont) seatGridView->setFont(cellFont);
  seatGridModel->Refresh();
  state.seatCurrentColumn = std::clamp(state.seatCurrentColumn, 0, state.seatGrid.columns - 1);
  state.seatCurrentRow = std::clamp(state.seatCurrentRow, 0, state.seatGrid.rows - 1);
  const QModelIndex current = seatGridModel->index(state.seatCurrentRow, state.seatCurrentColumn);
  if (seatGridView->currentIndex() != current) {
    seatGridView->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  }
  seatGridView->viewport()->update();
}

void MainWindow::ShowEntryList() {
  entryListModel->Refresh();
  ShowEntryCurrentCell();
  entryListView->viewport()->update();
}

void MainWindow::ShowEntryCurrentCell() {
  const int lastRow = std::max(1, state.entryList.rows - 1);
  const int lastColumn = std::max(1, state.entryList.columns - 1);
  state.entryCurrentRow = std::clamp(state.entryCurrentRow, 1, lastRow);
  state.entryCurrentColumn = std::clamp(state.entryCurrentColumn, 1, lastColumn);
  const QModelIndex current = entryListModel->index(state.entryCurrentRow - 1, state.entryCurrentColumn);
  if (current.isValid() && entryListView->currentIndex() != current) {
    entryListView->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  }
}

void MainWindow::ShowFlags() {
  showRosterAction->setEnabled(state.canShowRoster);
  assembleChartAction->setEnabled(state.canAssemble);
  outputChartAction->setEnabled(state.canOutput);
  withoutRubyRadio->setEnabled(state.canChooseRuby);
  withRubyRadio->setEnabled(state.canChooseRuby);
  checkSeatNumbersButton->setEnabled(state.canCheck);
  showDuplicatesButton->setEnabled(state.canShowDuplicates);
  saveNumberNamesButton->setEnabled(state.canSaveEntries);
  pasteButton->setEnabled(state.canPaste);
}

void MainWindow::ShowDeskPanel() {
  FillBackground(teacherDeskPanel, colour::TeacherDesk(state.deskPanelColour));
}

void MainWindow::ShowAll() {
  ShowSettings();
  ShowSeatGrid();
  ShowEntryList();
  ShowFlags();
  ShowDeskPanel();
  if (duplicateListWindow) duplicateListWindow->ShowReport();
}

void MainWindow::CommitOpenEdits() {
  // A cell still being edited holds what the user typed: it goes into the
  // state (as a step of its own) before a command reads it.
  seatGridView->CommitOpenEdit();
  entryListView->CommitOpenEdit();
  history->Record(Text(u8"入力"));
}

void MainWindow::Run(const QString& step, const std::function<void()>& command) {
  CommitOpenEdits();
  try {
    command();
  } catch (const std::exception& error) {
    platform.ShowMessage(Utf8(u8"処理の途中でエラーが起きました。\n") + error.what());
  } catch (...) {
    platform.ShowMessage(Utf8(u8"処理の途中でエラーが起きました。"));
  }
  // One step for the whole command, none when it changed nothing.
  history->Record(step);
  if (state.workingFolder != rememberedFolder) {
    RememberWorkingFolder(state);
    rememberedFolder = state.workingFolder;
  }
  ShowAll();
}

void MainWindow::UndoChosen() {
  CommitOpenEdits();
  history->Undo();
}

void MainWindow::RedoChosen() {
  CommitOpenEdits();
  history->Redo();
}

void MainWindow::TellRefusal(const QString& message) {
  // After the editor has closed, so that the message box does not end the edit a second time.
  QTimer::singleShot(0, this, [this, message] { platform.ShowMessage(message.toStdString()); });
}

// ---------------------------------------------------------------------------
// Keys and mouse of the window.

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key press the focused control leaves alone travels on to its parents;
    // the window looks at it once, on its way to the first of them.
    auto* key = static_cast<QKeyEvent*>(event);
    const bool seen = event == keyPressSeen && key->timestamp() == keyPressSeenAt;
    if (widget && widget->window() == this && !seen) {
      keyPressSeen = event;
      keyPressSeenAt = key->timestamp();
      WindowKeyPressed(key);
    }
    return false;  // the key goes on to the control as usual
  }
  if (event->type() == QEvent::KeyRelease) keyPressSeen = nullptr;
  if (event->type() == QEvent::MouseMove) {
    auto* surface = qobject_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const bool ownSurface = surface && surface->childAt(at) == nullptr;
    if (ownSurface && watched == bannerPanel) BannerMouseMove();
    if (ownSurface && watched == deskLayoutPanel) DeskLayoutMouseMove();
    if (ownSurface && watched == rubyGroup) RubyGroupMouseMove();
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::WindowKeyPressed(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return;
  MoveEntryRowDown(state);
  // Only the current cell: a cell being edited keeps what was typed and is
  // written when the current row moves on.
  ShowEntryCurrentCell();
}

void MainWindow::PageChanged() {
  // The grid takes the size of the settings; the settings are no undo step.
  CommitOpenEdits();
  FitSeatGridToSettings(state);
  history->TakeInGridSize();
  ShowAll();
}

void MainWindow::TitleEdited(const QString& text) {
  if (auto bytes = EncodeCp932(text.toStdString())) {
    state.title = *bytes;
    return;
  }
  const QString old = FromSjis(state.title);
  const int cursor = titleEdit->cursorPosition() - static_cast<int>(text.size() - old.size());
  titleEdit->setText(old);
  titleEdit->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(old.size())));
  TellRefusal(messages::TypedCharacterNotInShiftJis(text));
}

void MainWindow::ColumnsChanging(int newValue) {
  ChangeColumns(state, newValue);
  history->TakeInGridSize();
  ShowSettings();
}

void MainWindow::RowsChanging(int newValue) {
  ChangeRows(state, newValue);
  history->TakeInGridSize();
  ShowSettings();
}

void MainWindow::TableWidthChanging(int newValue) {
  state.tableWidth = newValue;
  RememberViewSizes(state);
  ShowSeatGrid();
}

void MainWindow::TableHeightChanging(int newValue) {
  state.tableHeight = newValue;
  RememberViewSizes(state);
  ShowSeatGrid();
}

void MainWindow::CellWidthChanging(int newValue) {
  state.cellWidth = newValue;
  RememberViewSizes(state);
  seatGridView->SetCellSize(state.cellWidth, state.cellHeight);  // also columns widened by dragging
}

void MainWindow::CellHeightChanging(int newValue) {
  state.cellHeight = newValue;
  RememberViewSizes(state);
  seatGridView->SetCellSize(state.cellWidth, state.cellHeight);
}

void MainWindow::FontSizeChanging(int newValue) {
  state.fontSize = newValue;
  RememberViewSizes(state);
  ShowSeatGrid();
}

void MainWindow::ModeChosen() {
  state.namingMode = surnameOnlyRadio->isChecked() ? NamingMode::SurnameOnly : NamingMode::FullName;
  state.rubyMode = withoutRubyRadio->isChecked() ? RubyMode::WithoutRuby : RubyMode::WithRuby;
}

void MainWindow::BannerMouseMove() { bannerReadingLabel->setVisible(true); }
void MainWindow::DeskLayoutMouseMove() { bannerReadingLabel->setVisible(false); }
void MainWindow::RubyGroupMouseMove() { bannerReadingLabel->setVisible(false); }

// ---------------------------------------------------------------------------
// Commands.

void MainWindow::OpenRosterChosen() {
  Run(Text(u8"生徒氏名読込"), [this] { OpenRoster(state, platform); });
}

void MainWindow::ImportClassListChosen() {
  std::optional<ClassListTable> table;
  Run(Text(u8"名簿の取り込み"), [this, &table] { table = OpenClassList(state, platform); });
  if (!table) return;
  ImportWindow window(state, platform, std::move(*table), this);
  const bool loaded = window.exec() == QDialog::Accepted;
  history->Record(Text(u8"名簿の取り込み"));  // the roster it loaded is one step
  ShowAll();
  if (loaded) {
    typesettingBar->showMessage(Text(u8"名簿を読み込みました（生徒 ") + QString::number(state.studentCount) +
                                Text(u8" 人）。生徒氏名表示で一覧に出せます。"));
  }
}

void MainWindow::QuitChosen() { close(); }

void MainWindow::ShowRosterChosen() {
  Run(Text(u8"生徒氏名表示"), [this] { ShowRoster(state, platform); });
}

void MainWindow::AssembleChartChosen() {
  Run(Text(u8"座席表作成"), [this] { AssembleChart(state, platform); });
}

void MainWindow::OutputChartChosen() {
  std::optional<WrittenDocument> chart;
  Run(Text(u8"座席表出力"), [this, &chart] { chart = OutputSeatingChart(state, platform); });
  if (!chart) return;
  lastPdfs->Expect({*chart});
  typesettingBar->TypesetWritten({*chart});
}

void MainWindow::ManualChosen() { manualWindow->exec(); }

void MainWindow::AboutChosen() { aboutWindow->exec(); }

void MainWindow::ClearSeatGridClicked() {
  Run(Text(u8"座席番号表のクリア"), [this] { ClearSeats(state); });
}

void MainWindow::ClearEntryListClicked() {
  Run(Text(u8"生徒氏名のクリア"), [this] { ClearEntryList(state); });
}

void MainWindow::NumberSeatsClicked() {
  Run(Text(u8"座席番号発生"), [this] { NumberSeats(state, clock); });
}

void MainWindow::LoadSeatNumbersClicked() {
  Run(Text(u8"座席番号読込"), [this] { LoadSeatNumbers(state, platform); });
}

void MainWindow::CheckSeatNumbersClicked() {
  bool passed = false;
  Run(Text(u8"座席番号チェック"), [this, &passed] { passed = CheckSeatNumbers(state, platform); });
  if (passed) {
    typesettingBar->showMessage(Text(u8"座席番号チェック OK（") + QString::number(state.studentCount) +
                                Text(u8" 人、空き・重複なし）。座席表作成ができます。"));
  }
}

void MainWindow::ShowDuplicatesClicked() {
  duplicateListWindow->ShowReport();
  duplicateListWindow->exec();
}

void MainWindow::SaveNumberNamesClicked() {
  Run(Text(u8"保存"), [this] { SaveNumberNames(state, platform); });
}

void MainWindow::LoadNumberNamesClicked() {
  Run(Text(u8"読込"), [this] { LoadNumberNames(state, platform); });
}

void MainWindow::SaveSeatNumbersClicked() {
  std::vector<WrittenDocument> written;
  Run(Text(u8"座席番号保存"), [this, &written] { written = SaveSeatNumbers(state, platform); });
  lastPdfs->Expect(written);
  typesettingBar->TypesetWritten(written);
}

void MainWindow::PasteClicked() {
  Run(Text(u8"貼付"), [this] { PasteSeatNumbers(state, platform); });
}

void MainWindow::SeatGridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button != Qt::LeftButton) return;
  Run(Text(u8"氏名の移動"), [this, modifiers] { (modifiers & Qt::ControlModifier) ? CutName(state) : PasteName(state); });
}

void MainWindow::SeatGridMouseMove() {
  QueueIndicatorMouseMove(state);
  ShowDeskPanel();
}

void MainWindow::SeatGridDeletePressed() {
  Run(Text(u8"削除"), [this] { DeleteDesk(state, state.seatCurrentColumn, state.seatCurrentRow); });
}

void MainWindow::EntryListMouseMove() {
  QueueIndicatorMouseMove(state);
  ShowDeskPanel();
}

void MainWindow::EntryListDeletePressed() {
  Run(Text(u8"削除"), [this] { DeleteEntrySeat(state, state.entryCurrentRow); });
}

void MainWindow::BlinkTimerTick() {
  QueueIndicatorTick(state);
  ShowDeskPanel();
}

}  // namespace kumoza
