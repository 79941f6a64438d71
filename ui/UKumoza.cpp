/*
 * Builds the main window and its two pages, and turns clicks, keys and mouse moves into changes of
 * one shared AppState that the views are redrawn from. Commands go through Run, which stores open
 * cell edits, calls the core function and then refreshes the whole window with ShowAll; the
 * arrows, the title box and the timer change the state directly and redraw only what they touch.
 * Order matters in the constructor: the pages must exist before FormCreate, and the child windows,
 * the timer and the key filter follow only if FormCreate did not refuse the start.
 */
#include "ui/UKumoza.h"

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
#include <algorithm>

#include "core/AppState.h"
#include "core/GridEditing.h"
#include "core/Platform.h"
#include "core/Assembly.h"
#include "core/EntryList.h"
#include "core/Roster.h"
#include "core/SeatCheck.h"
#include "core/SeatNumberFile.h"
#include "core/SeatNumbering.h"
#include "latex/NumberingDocuments.h"
#include "latex/SeatingChart.h"
#include "ui/GridViews.h"
#include "ui/InstanceLock.h"
#include "ui/Looks.h"
#include "ui/Mascot.h"
#include "ui/UAbout.h"
#include "ui/UError.h"
#include "ui/UManual.h"
#include "ui/UpDown.h"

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

// Makes a display box, not an input: the number in it changes only through code, so it is
// read-only and takes no focus.
QLineEdit* MakeNumberBox(QWidget* parent, const QRect& geometry, const QFont& font, const QColor& background,
                         const QString& name) {
  auto* box = new QLineEdit(parent);
  box->setGeometry(geometry);
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::NoFocus);  // not in the tab order
  box->setFont(font);
  box->setFrame(true);
  SetColour(box, QPalette::Base, background);
  SetAccessibleName(box, name);
  return box;
}

// The sign of step is part of the set-up: the vertical arrows for rows, table height and cell
// height get -1, while the horizontal ones and the vertical font size arrows get +1.
UpDown* MakeUpDown(QWidget* parent, Qt::Orientation orientation, const QRect& geometry, int minimum, int maximum,
                   int step, QLineEdit* box, const QString& caption) {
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

// On a refused start the constructor returns early, with startRefused set and without the child
// windows, the running timer or the application filter. The caller has to look at startRefused
// before using the window.
TForm1::TForm1(AppState& state, Platform& platform, Clock& clock, const std::string& executablePath,
               QWidget* parent)
    : QMainWindow(parent), state(state), platform(platform), clock(clock) {
  setWindowTitle(Text(u8"座席表作成"));
  setFont(Gothic(12));
  move(148, 82);

  BuildMenus();

  auto* client = new QWidget(this);
  client->setFixedSize(623, 447);
  setCentralWidget(client);
  Panel1 = MakePanel(client, {5, 0, 613, 442}, Bevel::Lowered);
  PageControl1 = new QTabWidget(Panel1);
  PageControl1->setGeometry(4, 6, 605, 433);
  TabSheet1 = new QWidget();
  TabSheet2 = new QWidget();
  PageControl1->addTab(TabSheet1, Text(u8"初期設定"));
  PageControl1->addTab(TabSheet2, Text(u8"配置作業"));
  PageControl1->tabBar()->setFont(Gothic(16, true));
  // setStyle does not take ownership of the style, so the tab widget is made its parent and
  // deletes it.
  auto* tabStyle = new TabHeightStyle(24);
  tabStyle->setParent(PageControl1);
  PageControl1->tabBar()->setStyle(tabStyle);
  for (int page = 0; page < 2; ++page) PageControl1->tabBar()->setTabTextColor(page, colour::Blue);
  PageControl1->setAccessibleName(Text(u8"ページ"));
  BuildSettingsPage();
  BuildPlacementPage();
  PageControl1->setCurrentIndex(0);
  // Connected only after the pages are built and the first one is chosen: addTab and
  // setCurrentIndex can emit currentChanged, and PageControl1Change uses both grids, which do not
  // exist until BuildPlacementPage has run.
  connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });

  Timer1 = new QTimer(this);
  Timer1->setInterval(100);
  connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);

  layout()->setSizeConstraint(QLayout::SetFixedSize);  // the window cannot be resized

  FormCreate(executablePath);
  if (startRefused) return;

  // The duplicate, manual and about windows, hidden until asked for.
  Form2 = new TForm2(state, this);
  Form3 = new TForm3(this);
  Form4 = new TForm4(this);
  ShowAll();
  Timer1->start();
  qApp->installEventFilter(this);  // the window sees every key before the focused control
}

TForm1::~TForm1() {
  // Matches the installEventFilter at the end of the constructor; after a refused start there is
  // nothing to remove and Qt ignores the call. FormClose may run a second time here, after
  // closeEvent, and then finds no lock left to release.
  qApp->removeEventFilter(this);
  FormClose();
}

// ---------------------------------------------------------------------------
// Building the window, in layout order.

void TForm1::BuildMenus() {
  File1 = menuBar()->addMenu(Text(u8"ファイル(&F)"));
  Open = File1->addAction(Text(u8"生徒氏名読込(&O)"));
  N1 = File1->addSeparator();
  Quit = File1->addAction(Text(u8"終了(&Q)"));
  DLoad = menuBar()->addAction(Text(u8"生徒氏名表示(&D)"));
  Zaseki = menuBar()->addAction(Text(u8"座席表作成(&Z)"));
  OutPut = menuBar()->addAction(Text(u8"座席表出力(&O)"));
  Help1 = menuBar()->addMenu(Text(u8"ヘルプ(&H)"));
  Manual = Help1->addAction(Text(u8"マニュアル(&M)"));
  N2 = Help1->addSeparator();
  About = Help1->addAction(Text(u8"バージョン情報(&A)"));

  connect(Open, &QAction::triggered, this, &TForm1::OpenClick);
  connect(Quit, &QAction::triggered, this, &TForm1::QuitClick);
  connect(DLoad, &QAction::triggered, this, &TForm1::DLoadClick);
  connect(Zaseki, &QAction::triggered, this, &TForm1::ZasekiClick);
  connect(OutPut, &QAction::triggered, this, &TForm1::OutPutClick);
  connect(Manual, &QAction::triggered, this, &TForm1::ManualClick);
  connect(About, &QAction::triggered, this, &TForm1::AboutClick);
}

void TForm1::BuildSettingsPage() {
  QWidget* page = TabSheet1;
  page->setFont(Gothic(13));

  // Title.
  Label1 = MakeCaption(page, {6, 6, 65, 31}, Text(u8"表　題"), Gothic(19, true), colour::Blue);
  Panel2 = MakePanel(page, {78, 6, 511, 32}, Bevel::Lowered);
  Edit3 = new QLineEdit(Panel2);
  Edit3->setGeometry(2, 2, 507, 29);
  Edit3->setFont(Gothic(21, true));
  Edit3->setCursor(Qt::PointingHandCursor);
  SetColour(Edit3, QPalette::Base, colour::Yellow);
  SetHint(Edit3, Text(u8"表題をここに書くように。"));
  SetAccessibleName(Edit3, Text(u8"表　題"));
  // textEdited reports only the user's typing, not setText, so ShowSettings and Edit3Change can
  // put text into the box without calling the handler again.
  connect(Edit3, &QLineEdit::textEdited, this, &TForm1::Edit3Change);

  // Desk layout.
  const QString layoutHint = Text(u8"教室内の机の数を縦(列数)と横(行数)で指定する。");
  Panel3 = MakePanel(page, {5, 46, 275, 245}, Bevel::Lowered);
  Label2 = MakeCaption(Panel3, {8, 12, 170, 27}, Text(u8"教室内机配置状況"), Gothic(16, true), colour::Green);
  SetHint(Label2, layoutHint);
  Edit9 = MakeNumberBox(Panel3, {183, 12, 44, 27}, Gothic(19, true), colour::Yellow, Text(u8"机の総数"));
  SetHint(Edit9, Text(u8"教室内の机の総数"));
  Label3 = MakeLabel(Panel3, {230, 12}, Text(u8"個"), Gothic(21, true), colour::Black);

  Label4 = MakeCaption(Panel3, {8, 62, 65, 27}, Text(u8"列　数"), Gothic(19, true), colour::Blue);
  Edit1 = MakeNumberBox(Panel3, {77, 62, 32, 27}, Gothic(19, true), colour::Yellow, Label4->text());
  SetHint(Edit1, Text(u8"机の列数が入る"));
  UpDown1 = MakeUpDown(Panel3, Qt::Horizontal, {109, 62, 48, 27}, MinGridSize, MaxGridSize, +1, Edit1,
                       Label4->text());
  connect(UpDown1, &UpDown::Changed, this, &TForm1::UpDown1ChangingEx);

  Edit2 = MakeNumberBox(Panel3, {8, 96, 35, 27}, Gothic(19, true), colour::Yellow, Text(u8"行　数"));
  SetHint(Edit2, Text(u8"机の行数が入る"));
  UpDown2 = MakeUpDown(Panel3, Qt::Vertical, {43, 96, 27, 27}, MinGridSize, MaxGridSize, -1, Edit2,
                       Text(u8"行　数"));
  connect(UpDown2, &UpDown::Changed, this, &TForm1::UpDown2ChangingEx);
  Label5 = MakeCaption(Panel3, {5, 128, 65, 27}, Text(u8"行　数"), Gothic(19, true), colour::Blue);

  Panel4 = MakePanel(Panel3, {76, 94, 152, 146}, Bevel::Lowered);
  FillBackground(Panel4, colour::Lime);
  SetHint(Panel4, layoutHint);
  StringGrid1 = new LayoutPreview(Panel4);
  StringGrid1->setGeometry(1, 2, 150, 110);
  SetAccessibleName(StringGrid1, Text(u8"机の配置"));
  Panel5 = MakeCaption(Panel4, {48, 116, 55, 27}, Text(u8"教　卓"), Gothic(15, true), colour::Yellow,
                       Bevel::Raised);
  FillBackground(Panel5, colour::Blue);
  SetHint(Panel5, Text(u8"席の列数＆行数？"));

  // Naming mode.
  Panel6 = MakePanel(page, {289, 46, 301, 118}, Bevel::Lowered);
  Label6 = MakeCaption(Panel6, {8, 8, 285, 27}, Text(u8"配置作業時に何使う？"), Gothic(16, true), colour::Green);
  SetHint(Label6, Text(u8"配置作業時では、姓のみでも行える。印字は、姓名ともに記述される。"));
  // Radio buttons exclude each other among those with the same parent, so each pair needs its own
  // group box; in a common parent, choosing ruby would clear the naming choice.
  GroupBox1 = new QGroupBox(Panel6);
  GroupBox1->setGeometry(8, 40, 285, 70);
  SetAccessibleName(GroupBox1, Label6->text());
  RadioButton3 = MakeRadio(GroupBox1, {24, 10}, Text(u8"姓　名"));
  RadioButton4 = MakeRadio(GroupBox1, {24, 38}, Text(u8"姓のみ"));

  // Ruby.
  Panel10 = MakePanel(page, {289, 173, 301, 118}, Bevel::Lowered);
  Label7 = MakeCaption(Panel10, {8, 8, 285, 27}, Text(u8"氏名にルビ付ける？／付けない？"), Gothic(16, true),
                       colour::Green);
  SetHint(Label7, Text(u8"氏名にルビを付けない／付けるを指定する。"));
  GroupBox2 = new QGroupBox(Panel10);
  GroupBox2->setGeometry(8, 40, 285, 70);
  SetAccessibleName(GroupBox2, Label7->text());
  RadioButton2 = MakeRadio(GroupBox2, {24, 10}, Text(u8"ルビ付き"));
  RadioButton1 = MakeRadio(GroupBox2, {24, 38}, Text(u8"ルビなし"));
  for (QRadioButton* radio : {RadioButton1, RadioButton2, RadioButton3, RadioButton4}) {
    // One switch fires toggled twice, for the button going off and the one going on. The signal's
    // argument is dropped because RadioButtonClick reads the buttons themselves.
    connect(radio, &QRadioButton::toggled, this, [this] { RadioButtonClick(); });
  }

  // Banner.
  Panel11 = new QFrame(page);
  Panel11->setGeometry(4, 297, 587, 103);
  Panel11->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  Panel11->setLineWidth(2);
  FillBackground(Panel11, colour::Blue);
  // The banner's large letters stand on the baseline the layout's Mincho face
  // gives them (0.86 of the size below the label's top); the stand-in face has
  // a taller ascent and would push them onto the banner's lower edge.
  auto onLayoutBaseline = [](QLabel* label, int pixelSize) {
    // Pulls the label up by the extra ascent only. At 37 pixels the layout's ascent is 31 (31.82
    // cut to a whole number), so a face with an ascent of 40 gives a shift of 9 and moves the
    // label from y 48 to 39. A shift of zero or less leaves the label where it is.
    int shift = label->fontMetrics().ascent() - static_cast<int>(pixelSize * 0.86);
    if (shift > 0) label->move(label->x(), label->y() - shift);
    return label;
  };
  Label8 = onLayoutBaseline(
      MakeLabel(Panel11, {12, 48}, Text(u8"ミズハネ"), Mincho(37, true, true), colour::White), 37);
  Label9 = onLayoutBaseline(
      MakeLabel(Panel11, {353, 29}, Text(u8"クモザ　"), Mincho(64, true, true), colour::Yellow), 64);
  // Shown only while the mouse is over the banner.
  Label10 = MakeLabelSizedWhenShown(Panel11, {425, 10}, Text(u8"くもざ"), Mincho(15, false, true), colour::Black);
  Label10->setVisible(false);

  for (QWidget* surface : {static_cast<QWidget*>(Panel11), static_cast<QWidget*>(Panel3),
                           static_cast<QWidget*>(GroupBox2)}) {
    // Without mouse tracking a widget gets move events only while a button is held down. The
    // filter passes the moves to eventFilter, which shows or hides Label10.
    surface->setMouseTracking(true);
    surface->installEventFilter(this);
  }
}

void TForm1::BuildPlacementPage() {
  QWidget* page = TabSheet2;
  page->setFont(Gothic(12));
  BuildSeatGridView();

  Panel9 = MakePanel(page, {192, 273, 55, 27}, Bevel::None);
  Panel9->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel9->setAutoFillBackground(true);
  Label11 = MakeLabel(Panel9, {5, 4}, Text(u8"教　卓"), Gothic(15, true), colour::Yellow);
  SetAccessibleName(Panel9, Text(u8"教　卓"));

  BitBtn3 = MakeButton(page, {2, 273, 88, 25}, Text(u8"座席番号発生"), Gothic(12), colour::Black,
                       Text(u8"ランダムに座席番号を発生させる"));
  BitBtn9 = MakeButton(page, {256, 273, 88, 25}, Text(u8"座席番号保存"), Gothic(12), colour::Black,
                       Text(u8"座席番号表を保存しておく"));
  BitBtn4 = MakeButton(page, {351, 273, 88, 25}, Text(u8"座席番号読込"), Gothic(12), colour::Black,
                       Text(u8"座席番号表を読み込む"));
  connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(BitBtn9, &QPushButton::clicked, this, &TForm1::BitBtn9Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);

  Bevel1 = new QFrame(page);
  Bevel1->setGeometry(3, 299, 436, 6);
  Bevel1->setFrameStyle(QFrame::HLine | QFrame::Raised);

  // The size strip.
  Panel8 = MakePanel(page, {2, 310, 438, 91}, Bevel::Lowered);
  const QFont captionFont = Gothic(15, true);
  const QFont digits = Gothic(16, true);
  Panel13 = MakeCaption(Panel8, {7, 11, 55, 24}, Text(u8"表横幅"), captionFont, colour::Blue);
  Edit4 = MakeNumberBox(Panel8, {65, 11, 42, 24}, digits, colour::Fuchsia, Panel13->text());
  // The upper limits of the table size fit Panel12: it is 439 by 266 and the grid stands at 2, 2,
  // so a width of 437 and a height of 264 bring the grid exactly to the panel's edge.
  UpDown3 = MakeUpDown(Panel8, Qt::Horizontal, {107, 11, 35, 24}, 200, 437, +1, Edit4, Panel13->text());
  Panel14 = MakeCaption(Panel8, {8, 56, 55, 24}, Text(u8"表縦幅"), captionFont, colour::Blue);
  Edit5 = MakeNumberBox(Panel8, {65, 56, 42, 24}, digits, colour::Fuchsia, Panel14->text());
  UpDown4 = MakeUpDown(Panel8, Qt::Vertical, {107, 56, 23, 24}, 100, 264, -1, Edit5, Panel14->text());
  Panel15 = MakeCaption(Panel8, {151, 11, 55, 24}, Text(u8"セル横"), captionFont, colour::Blue);
  Edit6 = MakeNumberBox(Panel8, {208, 11, 42, 24}, digits, colour::Fuchsia, Panel15->text());
  UpDown5 = MakeUpDown(Panel8, Qt::Horizontal, {250, 11, 35, 24}, 40, 100, +1, Edit6, Panel15->text());
  Panel16 = MakeCaption(Panel8, {151, 56, 55, 24}, Text(u8"セル縦"), captionFont, colour::Blue);
  Edit7 = MakeNumberBox(Panel8, {208, 56, 42, 24}, digits, colour::Fuchsia, Panel16->text());
  UpDown6 = MakeUpDown(Panel8, Qt::Vertical, {250, 56, 23, 24}, 16, 30, -1, Edit7, Panel16->text());
  Panel17 = MakeCaption(Panel8, {294, 11, 84, 25}, Text(u8"文字サイズ"), captionFont, colour::Blue);
  Edit8 = MakeNumberBox(Panel8, {380, 11, 25, 24}, digits, colour::Fuchsia, Panel17->text());
  UpDown7 = MakeUpDown(Panel8, Qt::Vertical, {405, 11, 23, 24}, 1, 20, +1, Edit8, Panel17->text());
  connect(UpDown3, &UpDown::Changed, this, &TForm1::UpDown3ChangingEx);
  connect(UpDown4, &UpDown::Changed, this, &TForm1::UpDown4ChangingEx);
  connect(UpDown5, &UpDown::Changed, this, &TForm1::UpDown5ChangingEx);
  connect(UpDown6, &UpDown::Changed, this, &TForm1::UpDown6ChangingEx);
  connect(UpDown7, &UpDown::Changed, this, &TForm1::UpDown7Click);
  BitBtn1 = MakeButton(Panel8, {294, 55, 60, 25}, Text(u8"クリア"), Gothic(12, true), colour::Red,
                       Text(u8"座席番号表をクリアする"));
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);

  BuildEntryListView();
}

void TForm1::BuildSeatGridView() {
  Panel12 = MakePanel(TabSheet2, {1, 0, 439, 266}, Bevel::Lowered);
  FillBackground(Panel12, colour::SkyBlue);
  StringGrid2 = new SeatGridView(Panel12);
  SeatGridCells = new SeatGridModel(state, this);
  // The selection model used below is created by setModel, so the model has to be set before
  // currentChanged can be connected.
  StringGrid2->setModel(SeatGridCells);
  StringGrid2->move(2, 2);
  SetColour(StringGrid2->viewport(), QPalette::Base, colour::Fuchsia);
  SetColour(StringGrid2, QPalette::Base, colour::Fuchsia);
  SetHint(StringGrid2, Text(u8"[左クリック] => 氏名挿入、[CTRL]＋[左クリック] => 氏名切り取り"));
  SetAccessibleName(StringGrid2, Text(u8"座席番号表"));
  // The cell size is applied here at build time. ShowSeatGrid does not set it, so a later change
  // of state.cellWidth or state.cellHeight needs its own SetCellSize call, as in
  // UpDown5ChangingEx.
  StringGrid2->SetCellSize(state.cellWidth, state.cellHeight);
  connect(SeatGridCells, &SeatGridModel::Refused, this, &TForm1::TellRefusal);
  connect(StringGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            // Losing the current cell leaves the last position in the state, and ShowSeatGrid can
            // restore it from there.
            if (!current.isValid()) return;
            state.seatCurrentColumn = current.column();
            state.seatCurrentRow = current.row();
          });
  connect(StringGrid2, &SeatGridView::MouseReleased, this, &TForm1::StringGrid2MouseUp);
  connect(StringGrid2, &SeatGridView::MouseMoved, this, &TForm1::StringGrid2MouseMove);
  connect(StringGrid2, &SeatGridView::DeletePressed, this, &TForm1::StringGrid2KeyDown);
}

void TForm1::BuildEntryListView() {
  Panel7 = MakePanel(TabSheet2, {446, 3, 147, 398}, Bevel::Lowered);
  StringGrid3 = new EntryListView(Panel7);
  EntryListCells = new EntryListModel(state, this);
  StringGrid3->setModel(EntryListCells);
  StringGrid3->setGeometry(1, 1, 144, 318);
  StringGrid3->setFont(Gothic(12));
  StringGrid3->horizontalHeader()->setFont(Gothic(12));
  StringGrid3->horizontalHeader()->setFixedHeight(19);
  StringGrid3->verticalHeader()->setDefaultSectionSize(18);
  SetColour(StringGrid3, QPalette::Base, colour::MoneyGreen);
  SetColour(StringGrid3->viewport(), QPalette::Base, colour::MoneyGreen);
  SetHint(StringGrid3, Text(u8"[CTRL]＋[左クリック] => 氏名切り取り"));
  SetAccessibleName(StringGrid3, Text(u8"生徒氏名"));
  connect(EntryListCells, &EntryListModel::Refused, this, &TForm1::TellRefusal);
  connect(StringGrid3->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& current) {
            if (!current.isValid()) return;
            state.entryCurrentColumn = current.column();
            // View row 0 is row 1 of the entry list, so the state holds the row one higher than
            // the index; ShowEntryCurrentCell takes the one off again. Columns have the same
            // number in both.
            state.entryCurrentRow = current.row() + 1;
          });
  connect(StringGrid3, &EntryListView::MouseMoved, this, &TForm1::StringGrid3MouseMove);
  connect(StringGrid3, &EntryListView::DeletePressed, this, &TForm1::StringGrid3KeyDown);

  const QFont gothic13 = Gothic(13), bold13 = Gothic(13, true);
  BitBtn5 = MakeButton(Panel7, {5, 323, 137, 23}, Text(u8"座席番号チェック"), bold13, colour::Blue,
                       Text(u8"入力した数字の重複・漏れのチェック"));
  BitBtn6 = MakeButton(Panel7, {5, 348, 85, 21}, Text(u8"重複番号表示"), Mincho(12), colour::Black,
                       Text(u8"エラーの表示"));
  BitBtn2 = MakeButton(Panel7, {94, 348, 48, 21}, Text(u8"クリア"), bold13, colour::Green,
                       Text(u8"生徒氏名をクリアする"));
  BitBtn2->setCursor(Qt::PointingHandCursor);
  BitBtn7 = MakeButton(Panel7, {5, 373, 44, 21}, Text(u8"保存"), gothic13, colour::Blue,
                       Text(u8"座席番号付き生徒氏名の保存"));
  BitBtn8 = MakeButton(Panel7, {51, 373, 44, 21}, Text(u8"読込"), gothic13, colour::Blue,
                       Text(u8"座席番号付き生徒氏名を読み込む"));
  BitBtn10 = MakeButton(Panel7, {98, 373, 44, 21}, Text(u8"貼付"), gothic13, colour::Blue);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);
  connect(BitBtn6, &QPushButton::clicked, this, &TForm1::BitBtn6Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(BitBtn7, &QPushButton::clicked, this, &TForm1::BitBtn7Click);
  connect(BitBtn8, &QPushButton::clicked, this, &TForm1::BitBtn8Click);
  connect(BitBtn10, &QPushButton::clicked, this, &TForm1::BitBtn10Click);
}

// ---------------------------------------------------------------------------
// Start-up and shut-down.

void TForm1::FormCreate(const std::string& executablePath) {
  const InstanceLock lock = AcquireInstanceLock(executablePath);
  if (lock.result == InstanceLockResult::AlreadyRunning) {
    platform.ShowMessage(Utf8(u8"「クモザ」は既に起動されています。"));
    startRefused = true;
    return;
  }
  state.instanceMutex = lock.handle;  // -1 when no lock could be made: the program runs anyway

  // Widths can be set only on columns that exist, so the model must already be attached. The three
  // together take 120 of the view's 144 pixels.
  StringGrid3->setColumnWidth(0, 18);
  StringGrid3->setColumnWidth(1, 22);
  StringGrid3->setColumnWidth(2, 80);

  // The mascot, in the corner of the main panel above both pages, showing its first frame.
  Panel18 = new MascotPanel(state, Panel1, &clock);
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  QMainWindow::closeEvent(event);
}

void TForm1::FormClose() {
  // A negative handle means that no lock is held. Setting it to -1 after the release makes a
  // second call, from the destructor after closeEvent, do nothing.
  if (state.instanceMutex < 0) return;
  ReleaseInstanceLock(state.instanceMutex);
  state.instanceMutex = -1;
}

// ---------------------------------------------------------------------------
// Views.

void TForm1::ShowSettings() {
  const QString title = FromSjis(state.title);
  // setText moves the cursor to the end and drops the undo history, so it is called only for a
  // title that really differs.
  if (Edit3->text() != title) Edit3->setText(title);
  // The boxes show the settings as they are, also a value that came from a
  // file outside the range of the arrows.
  UpDown1->SetPosition(state.columns);
  Edit1->setText(QString::number(state.columns));
  UpDown2->SetPosition(state.rows);
  Edit2->setText(QString::number(state.rows));
  Edit9->setText(QString::number(state.totalDesks));
  StringGrid1->SetSize(state.columns, state.rows);

  (state.namingMode == NamingMode::FullName ? RadioButton3 : RadioButton4)->setChecked(true);
  (state.rubyMode == RubyMode::WithRuby ? RadioButton2 : RadioButton1)->setChecked(true);

  UpDown3->SetPosition(state.tableWidth);
  UpDown4->SetPosition(state.tableHeight);
  UpDown5->SetPosition(state.cellWidth);
  UpDown6->SetPosition(state.cellHeight);
  UpDown7->SetPosition(state.fontSize);
}

void TForm1::ShowSeatGrid() {
  StringGrid2->resize(state.tableWidth, state.tableHeight);
  // The state holds the font size in points while Gothic takes pixels, hence the conversion.
  // Comparing first leaves an unchanged font alone on the many redraws that pass through here.
  QFont cellFont = Gothic(PointsToPixels(state.fontSize));
  if (StringGrid2->font() != cellFont) StringGrid2->setFont(cellFont);
  SeatGridCells->Refresh();
  // The grid may have shrunk since the position was stored: column 7 in a grid of 6 columns
  // becomes 5. std::clamp requires an upper limit not below the lower one, so the seat grid must
  // have at least one column and one row here.
  state.seatCurrentColumn = std::clamp(state.seatCurrentColumn, 0, state.seatGrid.columns - 1);
  state.seatCurrentRow = std::clamp(state.seatCurrentRow, 0, state.seatGrid.rows - 1);
  const QModelIndex current = SeatGridCells->index(state.seatCurrentRow, state.seatCurrentColumn);
  if (StringGrid2->currentIndex() != current) {
    StringGrid2->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  }
  StringGrid2->viewport()->update();
}

void TForm1::ShowEntryList() {
  EntryListCells->Refresh();
  ShowEntryCurrentCell();
  StringGrid3->viewport()->update();
}

void TForm1::ShowEntryCurrentCell() {
  // Row 0 and column 0 are not accepted as current here. With 41 rows, a stored row of 50 becomes
  // 40 and is shown as view row 39. The minimum of 1 for lastRow and lastColumn keeps the clamp
  // valid for a list of zero or one rows; the index can then be invalid, which is why isValid is
  // tested before use.
  const int lastRow = std::max(1, state.entryList.rows - 1);
  const int lastColumn = std::max(1, state.entryList.columns - 1);
  state.entryCurrentRow = std::clamp(state.entryCurrentRow, 1, lastRow);
  state.entryCurrentColumn = std::clamp(state.entryCurrentColumn, 1, lastColumn);
  const QModelIndex current = EntryListCells->index(state.entryCurrentRow - 1, state.entryCurrentColumn);
  if (current.isValid() && StringGrid3->currentIndex() != current) {
    StringGrid3->selectionModel()->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect);
  }
}

// The flags in the state are the source and the controls only mirror them, so a command changes a
// button by setting its flag, and the ShowAll at the end of Run makes it visible. RadioButton1 and
// RadioButton2 share one flag since they are one choice.
void TForm1::ShowFlags() {
  DLoad->setEnabled(state.canShowRoster);
  Zaseki->setEnabled(state.canAssemble);
  OutPut->setEnabled(state.canOutput);
  RadioButton1->setEnabled(state.canChooseRuby);
  RadioButton2->setEnabled(state.canChooseRuby);
  BitBtn5->setEnabled(state.canCheck);
  BitBtn6->setEnabled(state.canShowDuplicates);
  BitBtn7->setEnabled(state.canSaveEntries);
  BitBtn10->setEnabled(state.canPaste);
}

void TForm1::ShowDeskPanel() {
  // fromRgb ignores the alpha part and yields an opaque colour, so 0x0000FF in the state gives
  // solid blue.
  FillBackground(Panel9, QColor::fromRgb(static_cast<QRgb>(state.deskPanelColour)));
}

void TForm1::ShowAll() {
  ShowSettings();
  ShowSeatGrid();
  ShowEntryList();
  ShowFlags();
  ShowDeskPanel();
  if (Form2) Form2->ShowReport();
}

// The common path for commands. Exceptions stop here because they must not pass out through Qt's
// event handling, which delivers the signals that lead here. The command runs after the edits are
// stored, so it should read the state inside its body and not capture values beforehand.
void TForm1::Run(const std::function<void()>& command) {
  // A cell still being edited holds what the user typed: it goes into the
  // state before the command reads it.
  StringGrid2->CommitOpenEdit();
  StringGrid3->CommitOpenEdit();
  try {
    command();
  } catch (const std::exception& error) {
    platform.ShowMessage(Utf8(u8"処理の途中でエラーが起きました。\n") + error.what());
  } catch (...) {
    platform.ShowMessage(Utf8(u8"処理の途中でエラーが起きました。"));
  }
  // Runs after a failure too: a command that threw may already have changed part of the state, and
  // the views have to show what is there now.
  ShowAll();
}

// The message is captured by value because the caller's string may be gone when the timer fires.
// Passing this as the context drops the call if the window is destroyed first.
void TForm1::TellRefusal(const QString& message) {
  // After the editor has closed, so that the message box does not end the edit a second time.
  QTimer::singleShot(0, this, [this, message] { platform.ShowMessage(message.toStdString()); });
}

// ---------------------------------------------------------------------------
// Keys and mouse of the window.

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    auto* widget = qobject_cast<QWidget*>(watched);
    // A key press the focused control leaves alone travels on to its parents;
    // the window looks at it once, on its way to the first of them.
    auto* key = static_cast<QKeyEvent*>(event);
    // Both the address and the time stamp are compared, because a later key event can be placed at
    // the address of an earlier one. keyPressSeen serves only for this comparison and is not
    // dereferenced, as the event it pointed to may no longer exist.
    const bool seen = event == keyPressSeen && key->timestamp() == keyPressSeenAt;
    // The cast fails for receivers that are not widgets, and window() shuts out the dialogs: a
    // dialog is its own window although this one is its parent, so Enter there does not move the
    // entry row.
    if (widget && widget->window() == this && !seen) {
      keyPressSeen = event;
      keyPressSeenAt = key->timestamp();
      FormKeyPress(key);
    }
    return false;  // the key goes on to the control as usual
  }
  // Forgets the press at the release, so that a later press cannot be taken for it.
  if (event->type() == QEvent::KeyRelease) keyPressSeen = nullptr;
  if (event->type() == QEvent::MouseMove) {
    auto* surface = qobject_cast<QWidget*>(watched);
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    // A move that a child leaves alone can arrive at the parent too, in the parent's coordinates.
    // childAt then finds the child, so only a move over the bare surface counts.
    const bool ownSurface = surface && surface->childAt(at) == nullptr;
    if (ownSurface && watched == Panel11) Panel11MouseMove();
    if (ownSurface && watched == Panel3) Panel3MouseMove();
    if (ownSurface && watched == GroupBox2) GroupBox2MouseMove();
  }
  return QMainWindow::eventFilter(watched, event);
}

// Handles Enter on the main block and on the keypad, whichever control of this window has the
// focus, the title box included. The caller passes the key on afterwards, so the control still
// gets it.
void TForm1::FormKeyPress(QKeyEvent* event) {
  if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) return;
  MoveEntryRowDown(state);
  // Only the current cell: a cell being edited keeps what was typed and is
  // written when the current row moves on.
  ShowEntryCurrentCell();
}

// Runs on a switch in either direction. The column and row arrows redraw only the settings, so the
// seat grid is fitted to them here, after Run has stored any open edit.
void TForm1::PageControl1Change() {
  Run([this] { FitSeatGridToSettings(state); });
}

// The title is kept as CP932 bytes, so it takes only text that can be encoded. Otherwise the box
// goes back to the last accepted title and the cursor to where it stood before the input.
void TForm1::Edit3Change(const QString& text) {
  if (auto bytes = EncodeCp932(text.toStdString())) {
    state.title = *bytes;
    return;
  }
  const QString old = FromSjis(state.title);
  // Read before setText, which moves the cursor to the end. For example, a character of two UTF-16
  // units typed after the B of ABC gives size 5 and cursor 4; 4 - (5 - 3) = 2, which is right
  // after the B again. Where the input replaced a selection, the result is the end of that
  // selection.
  const int cursor = Edit3->cursorPosition() - static_cast<int>(text.size() - old.size());
  Edit3->setText(old);
  Edit3->setCursorPosition(std::clamp(cursor, 0, static_cast<int>(old.size())));
  TellRefusal(UnmappableCharacterText(text));
}

void TForm1::UpDown1ChangingEx(int newValue) {
  // ShowSettings reads everything back from the state, because the desk total in Edit9 and the
  // preview have to follow the columns as well.
  ChangeColumns(state, newValue);
  ShowSettings();
}

void TForm1::UpDown2ChangingEx(int newValue) {
  ChangeRows(state, newValue);
  ShowSettings();
}

void TForm1::UpDown3ChangingEx(int newValue) {
  state.tableWidth = newValue;
  ShowSeatGrid();
}

void TForm1::UpDown4ChangingEx(int newValue) {
  state.tableHeight = newValue;
  ShowSeatGrid();
}

void TForm1::UpDown5ChangingEx(int newValue) {
  state.cellWidth = newValue;
  StringGrid2->SetCellSize(state.cellWidth, state.cellHeight);  // also columns widened by dragging
}

void TForm1::UpDown6ChangingEx(int newValue) {
  state.cellHeight = newValue;
  StringGrid2->SetCellSize(state.cellWidth, state.cellHeight);
}

void TForm1::UpDown7Click(int newValue) {
  state.fontSize = newValue;
  ShowSeatGrid();
}

void TForm1::RadioButtonClick() {
  state.namingMode = RadioButton4->isChecked() ? NamingMode::SurnameOnly : NamingMode::FullName;
  state.rubyMode = RadioButton1->isChecked() ? RubyMode::WithoutRuby : RubyMode::WithRuby;
}

void TForm1::Panel11MouseMove() { Label10->setVisible(true); }
// No leave event is used: Label10 goes away when the mouse next moves over the bare surface of
// Panel3 or GroupBox2.
void TForm1::Panel3MouseMove() { Label10->setVisible(false); }
void TForm1::GroupBox2MouseMove() { Label10->setVisible(false); }

// ---------------------------------------------------------------------------
// Commands.

void TForm1::OpenClick() {
  Run([this] { OpenRoster(state, platform); });
}

// close() goes through closeEvent, so the lock is released on this way out as well.
void TForm1::QuitClick() { close(); }

void TForm1::DLoadClick() {
  Run([this] { ShowRoster(state); });
}

void TForm1::ZasekiClick() {
  Run([this] { AssembleChart(state); });
}

void TForm1::OutPutClick() {
  Run([this] { OutputSeatingChart(state, platform); });
}

void TForm1::ManualClick() { Form3->exec(); }

void TForm1::AboutClick() { Form4->exec(); }

void TForm1::BitBtn1Click() {
  Run([this] { ClearSeats(state); });
}

void TForm1::BitBtn2Click() {
  Run([this] { ClearEntryList(state); });
}

void TForm1::BitBtn3Click() {
  Run([this] { NumberSeats(state, clock); });
}

void TForm1::BitBtn4Click() {
  Run([this] { LoadSeatNumbers(state, platform); });
}

void TForm1::BitBtn5Click() {
  Run([this] { CheckSeatNumbers(state, platform); });
}

void TForm1::BitBtn6Click() {
  Form2->ShowReport();
  // exec blocks until the dialog is left; meanwhile its clear button works on the same state as
  // this window, so nothing has to be copied back.
  Form2->exec();
}

void TForm1::BitBtn7Click() {
  Run([this] { SaveNumberNames(state, platform); });
}

void TForm1::BitBtn8Click() {
  Run([this] { LoadNumberNames(state, platform); });
}

void TForm1::BitBtn9Click() {
  Run([this] { SaveSeatNumbers(state, platform); });
}

void TForm1::BitBtn10Click() {
  Run([this] { PasteSeatNumbers(state, platform); });
}

void TForm1::StringGrid2MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) {
  if (button != Qt::LeftButton) return;
  // CutName and PasteName are given no cell: they depend on the state, where the currentChanged
  // handler keeps the current one.
  Run([this, modifiers] { (modifiers & Qt::ControlModifier) ? CutName(state) : PasteName(state); });
}

void TForm1::StringGrid2MouseMove() {
  // Can fire for each small move, so only the desk panel is redrawn; going through Run would also
  // end an open cell edit.
  QueueIndicatorMouseMove(state);
  ShowDeskPanel();
}

void TForm1::StringGrid2KeyDown() {
  // Column and row are read inside the lambda, after Run has stored the open edits, so they are
  // the values in force at the moment of the deletion.
  Run([this] { DeleteDesk(state, state.seatCurrentColumn, state.seatCurrentRow); });
}

void TForm1::StringGrid3MouseMove() {
  QueueIndicatorMouseMove(state);
  ShowDeskPanel();
}

void TForm1::StringGrid3KeyDown() {
  // entryCurrentRow is the row in the entry list, counted from 1, and not the view's row index.
  Run([this] { DeleteEntrySeat(state, state.entryCurrentRow); });
}

void TForm1::Timer1Timer() {
  // Ten times a second at the 100 ms interval. It stays out of Run, which would commit a cell the
  // user is still typing in and redraw the whole window at each tick.
  QueueIndicatorTick(state);
  ShowDeskPanel();
}

}  // namespace kumoza
