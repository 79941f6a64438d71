#pragma once

// The main window "座席表作成": the menus, the pages "初期設定" and "配置作業"
// on their tabs, and the strip at the foot where PDFs are made. It keeps no
// data of its own: every menu item and button runs its command through the
// command runner, which then shows the new state.

#include <QMainWindow>
#include <string>

class QAction;
class QScrollArea;
class QTabWidget;

namespace kumoza {

struct AppState;
class AboutWindow;
class Clock;
class CommandRunner;
class DuplicateListWindow;
class EnterKeyFilter;
class LastPdfs;
class ManualWindow;
class PlacementPage;
class Platform;
class SettingsPage;
class TypesettingBar;
class UndoHistory;

class MainWindow : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window applies the single-instance rule for the executable
  // at `executablePath`: when another copy runs, the teacher is told so and
  // StartRefused() is true.
  MainWindow(AppState& state, Platform& platform, Clock& clock, const std::string& executablePath,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  bool StartRefused() const { return startRefused; }
  // The windows opened from the menus and the page, each built the first
  // time it is asked for (not at start).
  DuplicateListWindow& DuplicateList();
  ManualWindow& Manual();
  AboutWindow& About();
  // Shows the state on both pages, in the menus and in the duplicate window.
  void ShowAll();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void CreateMenus();
  void CreatePages(Clock& clock);
  // The room the screen leaves for the window's contents.
  QSize RoomForContents() const;
  // Tab and Shift+Tab visit the placement page's controls after the settings page's.
  void FollowReadingOrder();
  void ImportClassList();
  void OutputSeatingChart();
  void TakeInSettings();
  // Quitting while PDFs are being made (closing then stops them), with
  // students' names cut and not put down, with a numbering not saved, or
  // with seat numbers typed, pasted or moved and not saved, asks first; false
  // when the program stays open.
  bool MayClose();
  // The numbering question: "保存" saves the seat numbers as their button
  // does; when their PDFs are then being made, the program stays open.
  bool MayLeaveNumbering();

  AppState& state;
  Platform& platform;
  bool startRefused = false;
  UndoHistory* history = nullptr;
  CommandRunner* runner = nullptr;
  QScrollArea* contentsArea = nullptr;  // the pages and the mascot, scrolled only on a small screen
  bool screenFollowed = false;
  QTabWidget* pages = nullptr;
  SettingsPage* settingsPage = nullptr;
  PlacementPage* placementPage = nullptr;
  TypesettingBar* typesettingBar = nullptr;  // the strip at the foot: "PDF も作る" and its progress
  LastPdfs* lastPdfs = nullptr;  // the previews of the last PDF of each kind
  DuplicateListWindow* duplicateListWindow = nullptr;
  ManualWindow* manualWindow = nullptr;
  AboutWindow* aboutWindow = nullptr;
  EnterKeyFilter* enterKeyFilter = nullptr;
  QAction* showRosterAction = nullptr;
  QAction* assembleChartAction = nullptr;
  QAction* outputChartAction = nullptr;
  QAction* undoAction = nullptr;
  QAction* redoAction = nullptr;
};

}  // namespace kumoza
