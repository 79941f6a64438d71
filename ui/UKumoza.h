#pragma once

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
class TForm2;
class TForm3;
class TForm4;
class UpDown;

// The main window "座席表作成": the menus, the settings page "初期設定" and
// the placement page "配置作業". It shows the state and never keeps data of
// its own; every handler runs one command and then refreshes the views.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  // Creating the window applies the single-instance rule for the executable
  // at `executablePath`; when another instance runs, the user is told so and
  // StartRefused() is true.
  TForm1(AppState& state, Platform& platform, Clock& clock, const std::string& executablePath,
         QWidget* parent = nullptr);
  ~TForm1() override;

  bool StartRefused() const { return startRefused; }

  // Views: each shows its part of the state.
  void ShowSettings();
  void ShowSeatGrid();
  void ShowEntryList();
  void ShowEntryCurrentCell();
  void ShowFlags();
  void ShowDeskPanel();
  void ShowAll();

  // One tick of the 100 ms timer (the blinking teacher's desk).
  void Timer1Timer();

  // Menus.
  QMenu* File1 = nullptr;
  QAction* Open = nullptr;
  QAction* N1 = nullptr;
  QAction* Quit = nullptr;
  QAction* DLoad = nullptr;
  QAction* Zaseki = nullptr;
  QAction* OutPut = nullptr;
  QMenu* Help1 = nullptr;
  QAction* Manual = nullptr;
  QAction* N2 = nullptr;
  QAction* About = nullptr;

  QFrame* Panel1 = nullptr;  // the lowered panel holding the pages and the mascot
  QTabWidget* PageControl1 = nullptr;
  QWidget* TabSheet1 = nullptr;  // "初期設定"
  QWidget* TabSheet2 = nullptr;  // "配置作業"

  // Settings page.
  QLabel* Label1 = nullptr;  // "表　題"
  QFrame* Panel2 = nullptr;  // around the title box
  QLineEdit* Edit3 = nullptr;  // title
  QFrame* Panel3 = nullptr;  // desk layout
  QLabel* Label2 = nullptr;  // "教室内机配置状況"
  QLineEdit* Edit9 = nullptr;  // total desks
  QLabel* Label3 = nullptr;  // "個"
  QLabel* Label4 = nullptr;  // "列　数"
  QLineEdit* Edit1 = nullptr;  // columns
  UpDown* UpDown1 = nullptr;
  QLabel* Label5 = nullptr;  // "行　数"
  QLineEdit* Edit2 = nullptr;  // rows
  UpDown* UpDown2 = nullptr;
  QFrame* Panel4 = nullptr;  // lime-green preview panel
  LayoutPreview* StringGrid1 = nullptr;
  QLabel* Panel5 = nullptr;  // the teacher's desk of the preview, "教　卓"
  QFrame* Panel6 = nullptr;  // naming mode
  QLabel* Label6 = nullptr;  // "配置作業時に何使う？"
  QGroupBox* GroupBox1 = nullptr;
  QRadioButton* RadioButton3 = nullptr;  // "姓　名"
  QRadioButton* RadioButton4 = nullptr;  // "姓のみ"
  QFrame* Panel10 = nullptr;  // ruby
  QLabel* Label7 = nullptr;  // "氏名にルビ付ける？／付けない？"
  QGroupBox* GroupBox2 = nullptr;
  QRadioButton* RadioButton2 = nullptr;  // "ルビ付き"
  QRadioButton* RadioButton1 = nullptr;  // "ルビなし"
  QFrame* Panel11 = nullptr;  // banner
  QLabel* Label8 = nullptr;  // "ミズハネ"
  QLabel* Label9 = nullptr;  // "クモザ　"
  QLabel* Label10 = nullptr;  // "くもざ", hidden at start

  // Placement page.
  QFrame* Panel12 = nullptr;  // sky-blue frame of the seat grid
  SeatGridView* StringGrid2 = nullptr;
  QFrame* Panel9 = nullptr;  // teacher's desk under the seat grid
  QLabel* Label11 = nullptr;  // "教　卓"
  QPushButton* BitBtn3 = nullptr;  // "座席番号発生"
  QPushButton* BitBtn9 = nullptr;  // "座席番号保存"
  QPushButton* BitBtn4 = nullptr;  // "座席番号読込"
  QFrame* Bevel1 = nullptr;
  QFrame* Panel8 = nullptr;  // size strip
  QLabel* Panel13 = nullptr;  // "表横幅"
  QLineEdit* Edit4 = nullptr;
  UpDown* UpDown3 = nullptr;
  QLabel* Panel14 = nullptr;  // "表縦幅"
  QLineEdit* Edit5 = nullptr;
  UpDown* UpDown4 = nullptr;
  QLabel* Panel15 = nullptr;  // "セル横"
  QLineEdit* Edit6 = nullptr;
  UpDown* UpDown5 = nullptr;
  QLabel* Panel16 = nullptr;  // "セル縦"
  QLineEdit* Edit7 = nullptr;
  UpDown* UpDown6 = nullptr;
  QLabel* Panel17 = nullptr;  // "文字サイズ"
  QLineEdit* Edit8 = nullptr;
  UpDown* UpDown7 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // red "クリア"
  QFrame* Panel7 = nullptr;  // entry list panel
  EntryListView* StringGrid3 = nullptr;
  QPushButton* BitBtn5 = nullptr;  // "座席番号チェック"
  QPushButton* BitBtn6 = nullptr;  // "重複番号表示"
  QPushButton* BitBtn2 = nullptr;  // green "クリア"
  QPushButton* BitBtn7 = nullptr;  // "保存"
  QPushButton* BitBtn8 = nullptr;  // "読込"
  QPushButton* BitBtn10 = nullptr;  // "貼付"

  QTimer* Timer1 = nullptr;  // 100 ms, the blinking teacher's desk
  TForm2* Form2 = nullptr;   // the duplicate window
  TForm3* Form3 = nullptr;   // the manual
  TForm4* Form4 = nullptr;   // the about window
  MascotPanel* Panel18 = nullptr;  // the mascot

  SeatGridModel* SeatGridCells = nullptr;
  EntryListModel* EntryListCells = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildSettingsPage();
  void BuildPlacementPage();
  void BuildSeatGridView();
  void BuildEntryListView();
  void FormCreate(const std::string& executablePath);
  void FormClose();

  // Runs a command; an error that escapes it is told and the program goes on.
  // The views are refreshed afterwards.
  void Run(const std::function<void()>& command);
  // Tells the user why an edit was refused, once the edit has ended.
  void TellRefusal(const QString& message);

  // Handlers, named after control and event.
  void FormKeyPress(QKeyEvent* event);
  void PageControl1Change();
  void Edit3Change(const QString& text);
  void UpDown1ChangingEx(int newValue);
  void UpDown2ChangingEx(int newValue);
  void UpDown3ChangingEx(int newValue);
  void UpDown4ChangingEx(int newValue);
  void UpDown5ChangingEx(int newValue);
  void UpDown6ChangingEx(int newValue);
  void UpDown7Click(int newValue);
  void RadioButtonClick();
  void Panel11MouseMove();
  void Panel3MouseMove();
  void GroupBox2MouseMove();
  void OpenClick();
  void QuitClick();
  void DLoadClick();
  void ZasekiClick();
  void OutPutClick();
  void ManualClick();
  void AboutClick();
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void BitBtn5Click();
  void BitBtn6Click();
  void BitBtn7Click();
  void BitBtn8Click();
  void BitBtn9Click();
  void BitBtn10Click();
  void StringGrid2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
  void StringGrid2MouseMove();
  void StringGrid2KeyDown();
  void StringGrid3MouseMove();
  void StringGrid3KeyDown();

  AppState& state;
  Platform& platform;
  Clock& clock;
  bool startRefused = false;
  // The key press on its way from the focused control to its parents.
  const QEvent* keyPressSeen = nullptr;
  quint64 keyPressSeenAt = 0;
};

}  // namespace kumoza
