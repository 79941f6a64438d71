#include "ui/window/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QLayout>
#include <QMenuBar>
#include <QProxyStyle>
#include <QScreen>
#include <QScrollArea>
#include <QShowEvent>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QUndoStack>
#include <QWindow>
#include <functional>
#include <optional>
#include <vector>

#include "core/commands/Assembly.h"
#include "core/commands/ClassListImport.h"
#include "core/commands/GridEditing.h"
#include "core/commands/Roster.h"
#include "core/commands/EntryList.h"
#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "pdf/Typesetter.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/controls/Mascot.h"
#include "ui/controls/TypesettingBar.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/DuplicateListWindow.h"
#include "ui/dialogs/ImportWindow.h"
#include "ui/dialogs/ManualWindow.h"
#include "ui/looks/Looks.h"
#include "ui/preview/LastPdfs.h"
#include "ui/qt/ProgramSettings.h"
#include "ui/qt/ScreenFit.h"
#include "ui/window/CommandRunner.h"
#include "ui/window/EnterKeyFilter.h"
#include "ui/window/PlacementPage.h"
#include "ui/window/SettingsPage.h"
#include "ui/window/SingleInstance.h"
#include "ui/window/UndoHistory.h"

namespace kumoza {

namespace {

// The page tabs are 24 pixels high: the Gothic face has a taller line than its
// glyphs need, and a tab sized to that line would leave the pages too short
// for their controls.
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

// The window's contents at their own size wherever the screen has room for
// them, as they always were; on a screen too small for them (a small screen
// at 125 % or 150 %) the area takes what room there is and its contents
// scroll, so the window fits and every control can be reached.
class FittingScrollArea : public QScrollArea {
 public:
  FittingScrollArea(QWidget* parent, std::function<QSize()> room) : QScrollArea(parent), room(std::move(room)) {
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
  }
  QSize sizeHint() const override {
    const QSize whole = widget() ? widget()->size() : QSize();
    const QSize space = room();
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    QSize size = whole;
    // A scroll bar, where one is needed, takes its room beside or below the contents.
    const bool barBeside = whole.height() > space.height();
    const bool barBelow = whole.width() + (barBeside ? bar : 0) > space.width();
    if (barBeside) size.rwidth() += bar;
    if (barBelow) size.rheight() += bar;
    return size.boundedTo(space).expandedTo(QSize(4 * bar, 4 * bar));
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 private:
  std::function<QSize()> room;
};

QAction* Named(QAction* action, const char* name) {
  action->setObjectName(QString::fromLatin1(name));
  return action;
}

}  // namespace

MainWindow::MainWindow(AppState& state, Platform& platform, Clock& clock, const std::string& executablePath,
                       QWidget* parent)
    : QMainWindow(parent), state(state), platform(platform) {
  setWindowTitle(Text(u8"座席表作成"));
  setFont(Gothic(12));
  move(148, 82);
  RecallWorkingFolder(state);
  history = new UndoHistory(state, [this] { ShowAll(); }, this);
  history->setObjectName(QStringLiteral("history"));
  runner = new CommandRunner(state, platform, *history, this);

  CreateMenus();
  CreatePages(clock);

  typesettingBar = new TypesettingBar(this);
  typesettingBar->setObjectName(QStringLiteral("typesettingBar"));
  setStatusBar(typesettingBar);
  connect(typesettingBar, &TypesettingBar::PdfReady, lastPdfs, &LastPdfs::PdfReady);
  connect(typesettingBar, &TypesettingBar::Tell, this,
          [this](const QString& message) { this->platform.ShowMessage(message.toStdString()); });
  runner->AttachPdfs(lastPdfs, typesettingBar);

  // The window cannot be resized: it takes its contents' size, or on a
  // screen too small for that the room the screen has.
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  if (!StartSingleInstance(state, platform, executablePath)) {
    startRefused = true;
    return;
  }
  // The mascot, in the corner of the main panel above both pages, showing its first frame.
  auto* mascot = new MascotPanel(state, pages->parentWidget(), &clock);
  mascot->setObjectName(QStringLiteral("mascotPanel"));

  // The duplicate, manual and about windows are built when first asked for.
  connect(placementPage, &PlacementPage::DuplicatesAsked, this, [this] {
    DuplicateList().ShowReport();
    duplicateListWindow->exec();
  });
  history->Clear();  // the start is no step
  connect(history->Stack(), &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
  connect(history->Stack(), &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
  undoAction->setEnabled(false);
  redoAction->setEnabled(false);
  ShowAll();
  placementPage->StartBlinking();
  enterKeyFilter = new EnterKeyFilter(this, [this] { placementPage->MoveToNextEntryRow(); });
}

MainWindow::~MainWindow() {
  delete enterKeyFilter;
  EndSingleInstance(state);
  // Taking the window down moves the focus out of its controls (the title
  // then reports its editing finished): nothing may reach the handlers once
  // the window is going.
  for (QObject* child : findChildren<QObject*>()) {
    for (QObject* handler : {static_cast<QObject*>(this), static_cast<QObject*>(runner),
                             static_cast<QObject*>(settingsPage), static_cast<QObject*>(placementPage)}) {
      child->disconnect(handler);
    }
  }
}

void MainWindow::CreateMenus() {
  QMenu* fileMenu = menuBar()->addMenu(Text(u8"ファイル(&F)"));
  fileMenu->setObjectName(QStringLiteral("fileMenu"));
  QAction* openRoster = Named(fileMenu->addAction(Text(u8"生徒氏名読込(&O)")), "openRosterAction");
  QAction* importClassList = Named(fileMenu->addAction(Text(u8"名簿の取り込み…(&I)")), "importClassListAction");
  importClassList->setToolTip(Text(u8"表計算ソフトや校務システムの名簿（CSV）を生徒氏名データにして読み込む"));
  fileMenu->addSeparator();
  QAction* viewSeatNumberSheet = Named(fileMenu->addAction(Text(u8"座席番号表の PDF を見る(&B)")), "viewSeatNumberSheetPdfAction");
  QAction* viewLotterySlips = Named(fileMenu->addAction(Text(u8"くじの PDF を見る(&K)")), "viewLotterySlipsPdfAction");
  QAction* viewSeatingChart = Named(fileMenu->addAction(Text(u8"座席表の PDF を見る(&S)")), "viewSeatingChartPdfAction");
  fileMenu->addSeparator();
  QAction* quit = Named(fileMenu->addAction(Text(u8"終了(&Q)")), "quitAction");
  showRosterAction = Named(menuBar()->addAction(Text(u8"生徒氏名表示(&D)")), "showRosterAction");
  assembleChartAction = Named(menuBar()->addAction(Text(u8"座席表作成(&Z)")), "assembleChartAction");
  outputChartAction = Named(menuBar()->addAction(Text(u8"座席表出力(&O)")), "outputChartAction");
  // Undo and redo of the changes to the seat grid, the entry list and the
  // title. An open cell editor or the title box takes Ctrl+Z for its own typing.
  QMenu* editMenu = menuBar()->addMenu(Text(u8"編集(&E)"));
  undoAction = Named(editMenu->addAction(Text(u8"元に戻す(&U)")), "undoAction");
  undoAction->setShortcut(QKeySequence::Undo);
  redoAction = Named(editMenu->addAction(Text(u8"やり直し(&R)")), "redoAction");
  QList<QKeySequence> redoKeys{QKeySequence(Qt::CTRL | Qt::Key_Y)};
  for (const QKeySequence& keys : QKeySequence::keyBindings(QKeySequence::Redo)) {
    if (!redoKeys.contains(keys)) redoKeys << keys;
  }
  redoAction->setShortcuts(redoKeys);
  QMenu* helpMenu = menuBar()->addMenu(Text(u8"ヘルプ(&H)"));
  QAction* manual = Named(helpMenu->addAction(Text(u8"マニュアル(&M)")), "manualAction");
  helpMenu->addSeparator();
  QAction* about = Named(helpMenu->addAction(Text(u8"バージョン情報(&A)")), "aboutAction");

  connect(openRoster, &QAction::triggered, this,
          [this] { runner->Run(Text(u8"生徒氏名読込"), [this] { OpenRoster(state, platform); }); });
  connect(importClassList, &QAction::triggered, this, &MainWindow::ImportClassList);
  connect(quit, &QAction::triggered, this, &MainWindow::close);
  connect(showRosterAction, &QAction::triggered, this,
          [this] { runner->Run(Text(u8"生徒氏名表示"), [this] { ShowRoster(state, platform); }); });
  connect(assembleChartAction, &QAction::triggered, this,
          [this] { runner->Run(Text(u8"座席表作成"), [this] { AssembleChart(state, platform); }); });
  connect(outputChartAction, &QAction::triggered, this, &MainWindow::OutputSeatingChart);
  connect(manual, &QAction::triggered, this, [this] { Manual().exec(); });
  connect(about, &QAction::triggered, this, [this] { About().exec(); });
  // The previews of the PDFs made, each opened again for its last PDF.
  lastPdfs = new LastPdfs(this, [this](const QString& message) { platform.ShowMessage(message.toStdString()); });
  lastPdfs->setObjectName(QStringLiteral("lastPdfs"));
  connect(viewSeatNumberSheet, &QAction::triggered, this, [this] { lastPdfs->ShowLast(LastPdfs::Kind::SeatNumberSheet); });
  connect(viewLotterySlips, &QAction::triggered, this, [this] { lastPdfs->ShowLast(LastPdfs::Kind::LotterySlips); });
  connect(viewSeatingChart, &QAction::triggered, this, [this] { lastPdfs->ShowLast(LastPdfs::Kind::SeatingChart); });
  connect(undoAction, &QAction::triggered, runner, &CommandRunner::Undo);
  connect(redoAction, &QAction::triggered, runner, &CommandRunner::Redo);
}

void MainWindow::CreatePages(Clock& clock) {
  contentsArea = new FittingScrollArea(this, [this] { return RoomForContents(); });
  contentsArea->setObjectName(QStringLiteral("contentsArea"));
  auto* client = new QWidget(contentsArea);
  client->setObjectName(QStringLiteral("client"));
  client->setFixedSize(623, 447);
  contentsArea->setWidget(client);
  setCentralWidget(contentsArea);
  QFrame* mainPanel = MakePanel(client, {5, 0, 613, 442}, Bevel::Lowered);  // the pages and the mascot
  mainPanel->setObjectName(QStringLiteral("mainPanel"));
  pages = new QTabWidget(mainPanel);
  pages->setObjectName(QStringLiteral("pages"));
  pages->setGeometry(4, 6, 605, 433);
  // The tabs' face and style come first: each change of them measures the
  // tabs again.
  pages->tabBar()->setFont(Gothic(16, true));
  auto* tabStyle = new TabHeightStyle(24);
  tabStyle->setParent(pages);
  pages->tabBar()->setStyle(tabStyle);
  settingsPage = new SettingsPage(state, *runner, pages);
  placementPage = new PlacementPage(state, platform, clock, *runner, pages);
  pages->addTab(settingsPage, Text(u8"初期設定"));
  pages->addTab(placementPage, Text(u8"配置作業"));
  for (int page = 0; page < 2; ++page) pages->tabBar()->setTabTextColor(page, colour::Blue);
  pages->setAccessibleName(Text(u8"ページ"));
  runner->Attach([this] { placementPage->CommitOpenEdits(); }, [this] { ShowAll(); });

  // Tab and Shift+Tab visit each page's controls in reading order; the
  // placement page's join when they are built.
  QWidget* previous = pages->tabBar();
  for (QWidget* next : settingsPage->ReadingOrder()) {
    setTabOrder(previous, next);
    previous = next;
  }
  connect(placementPage, &PlacementPage::Built, this, &MainWindow::FollowReadingOrder);
  pages->setCurrentIndex(0);
  connect(pages, &QTabWidget::currentChanged, this, &MainWindow::TakeInSettings);
}

QSize MainWindow::RoomForContents() const {
  const QScreen* screen = this->screen();
  if (!screen) return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  // The screen's free area less the window's frame, menus and strip.
  const int around = menuBar()->sizeHint().height() + (typesettingBar ? typesettingBar->sizeHint().height() : 0);
  return screen->availableGeometry().size().shrunkBy(WindowFrame(this)) - QSize(0, around);
}

void MainWindow::showEvent(QShowEvent* event) {
  // The room is measured again on another screen, and once the system has
  // told the window's frame.
  if (QWindow* handle = windowHandle(); handle && !screenFollowed) {
    screenFollowed = true;
    connect(handle, &QWindow::screenChanged, this, [this] { contentsArea->updateGeometry(); });
  }
  contentsArea->updateGeometry();
  QMainWindow::showEvent(event);
}

void MainWindow::FollowReadingOrder() {
  QWidget* previous = settingsPage->ReadingOrder().constLast();
  for (QWidget* next : placementPage->ReadingOrder()) {
    setTabOrder(previous, next);
    previous = next;
  }
}

DuplicateListWindow& MainWindow::DuplicateList() {
  if (!duplicateListWindow) {
    duplicateListWindow = new DuplicateListWindow(state, this);
    duplicateListWindow->ShowReport();
  }
  return *duplicateListWindow;
}

ManualWindow& MainWindow::Manual() {
  if (!manualWindow) manualWindow = new ManualWindow(this);
  return *manualWindow;
}

AboutWindow& MainWindow::About() {
  if (!aboutWindow) aboutWindow = new AboutWindow(this);
  return *aboutWindow;
}

void MainWindow::ShowAll() {
  settingsPage->ShowState();
  placementPage->ShowState();
  showRosterAction->setEnabled(state.canShowRoster);
  assembleChartAction->setEnabled(state.canAssemble);
  outputChartAction->setEnabled(state.canOutput);
  settingsPage->ShowFlags();
  placementPage->ShowFlags();
  placementPage->ShowDeskPanel();
  if (duplicateListWindow) duplicateListWindow->ShowReport();
}

void MainWindow::TakeInSettings() {
  // On turning the page the grid takes the size of the settings: one undo
  // step with the changes of the settings that led to it.
  runner->CommitOpenEdits();
  FitSeatGridToSettings(state);
  runner->RecordGridSize();
  ShowAll();
}

void MainWindow::ImportClassList() {
  std::optional<ClassListTable> table;
  runner->Run(Text(u8"名簿の取り込み"), [this, &table] { table = OpenClassList(state, platform); });
  if (!table) return;
  ImportWindow window(state, platform, std::move(*table), this);
  const bool loaded = window.exec() == QDialog::Accepted;
  runner->Record(Text(u8"名簿の取り込み"));  // the roster it loaded is one step
  ShowAll();
  if (loaded) runner->ShowOnStrip(messages::ClassListLoaded(state.studentCount));
}

void MainWindow::OutputSeatingChart() {
  std::optional<WrittenDocument> chart;
  runner->Run(Text(u8"座席表出力"), [this, &chart] { chart = kumoza::OutputSeatingChart(state, platform); });
  if (chart) runner->Typeset({*chart});
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!startRefused && !MayClose()) {
    event->ignore();
    return;
  }
  typesettingBar->typesetter->Cancel();  // the PDFs still being made
  EndSingleInstance(state);
  QMainWindow::closeEvent(event);
}

bool MainWindow::MayClose() {
  runner->CommitOpenEdits();
  if (typesettingBar->typesetter->IsRunning() && !platform.AskYesNo(messages::StopMakingPdfsAndQuit().toStdString())) {
    return false;
  }
  if (!MayLeaveNamesInHand(state, platform)) return false;
  if (state.numberingUnsaved && !MayLeaveNumbering()) return false;
  if (!HasUnsavedSeatEntries(state)) return true;
  bool mayClose = false;
  runner->Run(Text(u8"保存"), [this, &mayClose] { mayClose = MayLeaveSeatEntries(state, platform); });
  return mayClose;
}

bool MainWindow::MayLeaveNumbering() {
  bool mayLeave = false;
  std::vector<WrittenDocument> written;
  runner->Run(Text(u8"座席番号保存"),
              [this, &mayLeave, &written] { mayLeave = kumoza::MayLeaveNumbering(state, platform, written); });
  runner->Typeset(written);
  if (!mayLeave) return false;
  if (written.empty()) return true;  // given up
  // Quitting now would stop the PDFs of the documents just saved.
  if (typesettingBar->typesetter->IsRunning()) {
    runner->ShowOnStrip(messages::SavedPdfsOnTheirWay());
    return false;
  }
  return true;
}

}  // namespace kumoza
