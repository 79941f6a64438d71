#pragma once

// The main window: the menus, the settings page where the teacher describes
// the classroom, and the placement page where desks are numbered, the drawn
// numbers are entered and checked, and the seating chart is made.

#include <QMainWindow>
#include <functional>
#include <string>

class QAction;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;

namespace kumoza {

struct AppState;
class Clock;
class Platform;
class EntryListModel;
class EntryListView;
class LayoutPreview;
class SeatGridModel;
class SeatGridView;
class MascotPanel;
class NumberBox;
class DuplicateListWindow;
class ManualWindow;
class AboutWindow;
class TypesettingBar;
class LastPdfs;
class UpDown;
class UndoHistory;

// The main window "座席表作成": the menus, the settings page "初期設定" and
// the placement page "配置作業". It shows the state and never keeps data of
// its own; every handler runs one command and then refreshes the views.
class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window applies the single-instance rule for the executable
  // at `executablePath`; when another instance runs, the user is told so and
  // StartRefused() is true.
  MainWindow(AppState& state, Platform& platform, Clock& clock, const std::string& executablePath,
         QWidget* parent = nullptr);
  ~MainWindow() override;

  bool StartRefused() const { return startRefused; }
  // The steps that "元に戻す" and "やり直し" walk through.
  UndoHistory* History() const { return history; }

  // Views: each shows its part of the state.
  void ShowSettings();
  void ShowSeatGrid();
  void ShowEntryList();
  void ShowEntryCurrentCell();
  void ShowFlags();
  void ShowDeskPanel();
  void ShowAll();

  // One tick of the 100 ms timer (the blinking teacher's desk).
  void BlinkTimerTick();

  // Menus.
  QMenu* fileMenu = nullptr;
  QAction* openRosterAction = nullptr;
  QAction* importClassListAction = nullptr;  // "名簿の取り込み…"
  QAction* fileMenuSeparator = nullptr;
  QAction* viewSeatNumberSheetPdfAction = nullptr;  // "座席番号表の PDF を見る"
  QAction* viewLotterySlipsPdfAction = nullptr;     // "くじの PDF を見る"
  QAction* viewSeatingChartPdfAction = nullptr;     // "座席表の PDF を見る"
  QAction* pdfMenuSeparator = nullptr;
  QAction* quitAction = nullptr;
  QAction* showRosterAction = nullptr;
  QAction* assembleChartAction = nullptr;
  QAction* outputChartAction = nullptr;
  QMenu* editMenu = nullptr;
  QAction* undoAction = nullptr;  // "元に戻す", Ctrl+Z
  QAction* redoAction = nullptr;  // "やり直し", Ctrl+Y
  QMenu* helpMenu = nullptr;
  QAction* manualAction = nullptr;
  QAction* helpMenuSeparator = nullptr;
  QAction* aboutAction = nullptr;

  QFrame* mainPanel = nullptr;  // the lowered panel holding the pages and the mascot
  QTabWidget* pages = nullptr;
  QWidget* settingsPage = nullptr;  // "初期設定"
  QWidget* placementPage = nullptr;  // "配置作業"

  // Settings page.
  QLabel* titleCaption = nullptr;  // "表　題"
  QFrame* titlePanel = nullptr;  // around the title box
  QLineEdit* titleEdit = nullptr;  // title
  QFrame* deskLayoutPanel = nullptr;  // desk layout
  QLabel* deskLayoutCaption = nullptr;  // "教室内机配置状況"
  NumberBox* totalDesksEdit = nullptr;  // total desks
  QLabel* totalDesksUnitLabel = nullptr;  // "個"
  QLabel* columnsCaption = nullptr;  // "列　数"
  NumberBox* columnsEdit = nullptr;  // columns
  UpDown* columnsUpDown = nullptr;
  QLabel* rowsCaption = nullptr;  // "行　数"
  NumberBox* rowsEdit = nullptr;  // rows
  UpDown* rowsUpDown = nullptr;
  QFrame* layoutPreviewPanel = nullptr;  // lime-green preview panel
  LayoutPreview* layoutPreview = nullptr;
  QLabel* previewDeskLabel = nullptr;  // the teacher's desk of the preview, "教　卓"
  QFrame* namingModePanel = nullptr;  // naming mode
  QLabel* namingModeCaption = nullptr;  // "配置作業時に何使う？"
  QGroupBox* namingModeGroup = nullptr;
  QRadioButton* fullNameRadio = nullptr;  // "姓　名"
  QRadioButton* surnameOnlyRadio = nullptr;  // "姓のみ"
  QFrame* rubyPanel = nullptr;  // ruby
  QLabel* rubyCaption = nullptr;  // "氏名にルビ付ける？／付けない？"
  QGroupBox* rubyGroup = nullptr;
  QRadioButton* withRubyRadio = nullptr;  // "ルビ付き"
  QRadioButton* withoutRubyRadio = nullptr;  // "ルビなし"
  QFrame* bannerPanel = nullptr;  // banner
  QLabel* bannerAuthorLabel = nullptr;  // "ミズハネ"
  QLabel* bannerNameLabel = nullptr;  // "クモザ　"
  QLabel* bannerReadingLabel = nullptr;  // "くもざ", hidden at start

  // Placement page.
  QFrame* seatGridPanel = nullptr;  // sky-blue frame of the seat grid
  SeatGridView* seatGridView = nullptr;
  QFrame* teacherDeskPanel = nullptr;  // teacher's desk under the seat grid
  QLabel* teacherDeskLabel = nullptr;  // "教　卓"
  QPushButton* numberSeatsButton = nullptr;  // "座席番号発生"
  QPushButton* saveSeatNumbersButton = nullptr;  // "座席番号保存"
  QPushButton* loadSeatNumbersButton = nullptr;  // "座席番号読込"
  QFrame* placementDivider = nullptr;
  QFrame* sizePanel = nullptr;  // size strip
  QLabel* tableWidthCaption = nullptr;  // "表横幅"
  NumberBox* tableWidthEdit = nullptr;
  UpDown* tableWidthUpDown = nullptr;
  QLabel* tableHeightCaption = nullptr;  // "表縦幅"
  NumberBox* tableHeightEdit = nullptr;
  UpDown* tableHeightUpDown = nullptr;
  QLabel* cellWidthCaption = nullptr;  // "セル横"
  NumberBox* cellWidthEdit = nullptr;
  UpDown* cellWidthUpDown = nullptr;
  QLabel* cellHeightCaption = nullptr;  // "セル縦"
  NumberBox* cellHeightEdit = nullptr;
  UpDown* cellHeightUpDown = nullptr;
  QLabel* fontSizeCaption = nullptr;  // "文字サイズ"
  NumberBox* fontSizeEdit = nullptr;
  UpDown* fontSizeUpDown = nullptr;
  QPushButton* clearSeatGridButton = nullptr;  // red "クリア"
  QFrame* entryListPanel = nullptr;  // entry list panel
  EntryListView* entryListView = nullptr;
  QPushButton* checkSeatNumbersButton = nullptr;  // "座席番号チェック"
  QPushButton* showDuplicatesButton = nullptr;  // "重複番号表示"
  QPushButton* clearEntryListButton = nullptr;  // green "クリア"
  QPushButton* saveNumberNamesButton = nullptr;  // "保存"
  QPushButton* loadNumberNamesButton = nullptr;  // "読込"
  QPushButton* pasteButton = nullptr;  // "貼付"

  QTimer* blinkTimer = nullptr;  // 100 ms, the blinking teacher's desk
  DuplicateListWindow* duplicateListWindow = nullptr;   // the duplicate window
  ManualWindow* manualWindow = nullptr;   // the manual
  AboutWindow* aboutWindow = nullptr;   // the about window
  LastPdfs* lastPdfs = nullptr;   // the previews of the last PDF of each kind
  MascotPanel* mascotPanel = nullptr;  // the mascot
  // "PDF も作る" and the progress of typesetting; its `typesetter` tells
  // through PdfReady when a document's PDF is ready.
  TypesettingBar* typesettingBar = nullptr;

  SeatGridModel* seatGridModel = nullptr;
  EntryListModel* entryListModel = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildSettingsPage();
  void BuildPlacementPage();
  void BuildSeatGridView();
  void BuildEntryListView();
  // Tab and Shift+Tab visit each page's controls in reading order.
  void SetReadingOrder();
  void StartUp(const std::string& executablePath);
  void ShutDown();

  // Runs a command; an error that escapes it is told and the program goes on.
  // The views are refreshed afterwards.
  // A command is one undo step named `step`, pushed only when it changed
  // the class data.
  void Run(const QString& step, const std::function<void()>& command);
  // Writes an open cell editor into the state, as a step of its own.
  void CommitOpenEdits();
  // Quitting while PDFs are being made (closing then stops them), or with
  // seat numbers typed or pasted and not saved, asks first; false when the
  // program stays open.
  bool MayClose();
  // Tells the user why an edit was refused, once the edit has ended.
  void TellRefusal(const QString& message);

  // Handlers: what the teacher did, each named after the control and the act.
  void WindowKeyPressed(QKeyEvent* event);
  void PageChanged();
  void TitleEdited(const QString& text);
  void ColumnsChanging(int newValue);
  void RowsChanging(int newValue);
  void TableWidthChanging(int newValue);
  void TableHeightChanging(int newValue);
  void CellWidthChanging(int newValue);
  void CellHeightChanging(int newValue);
  void FontSizeChanging(int newValue);
  void ModeChosen();
  void BannerMouseMove();
  void DeskLayoutMouseMove();
  void RubyGroupMouseMove();
  void OpenRosterChosen();
  void ImportClassListChosen();
  void QuitChosen();
  void UndoChosen();
  void RedoChosen();
  void ShowRosterChosen();
  void AssembleChartChosen();
  void OutputChartChosen();
  void ManualChosen();
  void AboutChosen();
  void ClearSeatGridClicked();
  void ClearEntryListClicked();
  void NumberSeatsClicked();
  void LoadSeatNumbersClicked();
  void CheckSeatNumbersClicked();
  void ShowDuplicatesClicked();
  void SaveNumberNamesClicked();
  void LoadNumberNamesClicked();
  void SaveSeatNumbersClicked();
  void PasteClicked();
  void SeatGridMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void SeatGridMouseMove();
  void SeatGridDeletePressed();
  void EntryListMouseMove();
  void EntryListDeletePressed();

  AppState& state;
  Platform& platform;
  Clock& clock;
  bool startRefused = false;
  UndoHistory* history = nullptr;
  // The working folder as last remembered in the settings.
  std::string rememberedFolder;
  // The key press on its way from the focused control to its parents.
  const QEvent* keyPressSeen = nullptr;
  quint64 keyPressSeenAt = 0;
};

}  // namespace kumoza
