#pragma once

// What every window test shares: a platform that answers from a script, and
// a fresh main window with the things a person does with it.

#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSizeF>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <deque>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "core/state/Random.h"
#include "core/text/Sjis.h"
#include "app/Application.h"
#include "pdf/PdfMaker.h"
#include "ui/controls/Mascot.h"
#include "ui/controls/TypesettingBar.h"
#include "ui/controls/UpDown.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/DuplicateListWindow.h"
#include "ui/dialogs/ManualWindow.h"
#include "ui/grids/EntryListModel.h"
#include "ui/grids/EntryListView.h"
#include "ui/grids/LayoutPreview.h"
#include "ui/grids/SeatGridModel.h"
#include "ui/grids/SeatGridView.h"
#include "ui/preview/LastPdfs.h"
#include "ui/window/MainWindow.h"
#include "support/Files.h"
#include "support/ScriptedPlatform.h"
#include "ui/window/PlacementPage.h"
#include "ui/window/UndoHistory.h"

namespace kumoza::test {

// Types a text: ASCII through the keys, everything else as an input method
// commits it (QTest::keyClicks takes Latin-1 only).
inline void Type(QWidget* widget, const QString& text) {
  for (char32_t codePoint : text.toUcs4()) {
    const QString character = QString::fromUcs4(&codePoint, 1);
    if (codePoint < 0x80) {
      QTest::keyClick(widget, static_cast<char>(codePoint));
    } else {
      QInputMethodEvent commit;
      commit.setCommitString(character);
      QApplication::sendEvent(widget, &commit);
    }
  }
}

inline QString Q(std::u8string_view utf8) {
  return QString::fromUtf8(reinterpret_cast<const char*>(utf8.data()), static_cast<qsizetype>(utf8.size()));
}

// A fresh main window per test, with the helpers named after what a person does.
// What the program remembers between runs goes to a scratch folder of the
// test program, never into the user's own settings.
inline void UseScratchSettings() {
  static QTemporaryDir folder;
  static bool done = false;
  if (done) return;
  done = true;
  QStandardPaths::setTestModeEnabled(true);
  if (QCoreApplication::organizationName().isEmpty()) QCoreApplication::setOrganizationName(QStringLiteral("kumoza"));
  if (QCoreApplication::applicationName().isEmpty()) QCoreApplication::setApplicationName(QStringLiteral("kumoza"));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
}

// The controls of a main window the tests reach, found by their object names
// (the windows and helpers of which the window has one, by their class).
struct Controls {
  Controls() = default;
  explicit Controls(MainWindow* window) : window(window) {}

  template <typename T>
  T* Find(const char* name) const {
    if (!window) return nullptr;
    T* found = window->findChild<T*>(QString::fromLatin1(name));
    if (!found) throw std::runtime_error(std::string("the main window has no ") + name);
    return found;
  }
  template <typename T>
  T* FindOne() const {
    if (!window) return nullptr;
    T* found = window->findChild<T*>();
    if (!found) throw std::runtime_error(std::string("the main window has no ") + T::staticMetaObject.className());
    return found;
  }

  MainWindow* window = nullptr;
  QMenu* fileMenu = Find<QMenu>("fileMenu");
  QAction* openRosterAction = Find<QAction>("openRosterAction");
  QAction* viewSeatNumberSheetPdfAction = Find<QAction>("viewSeatNumberSheetPdfAction");
  QAction* viewLotterySlipsPdfAction = Find<QAction>("viewLotterySlipsPdfAction");
  QAction* viewSeatingChartPdfAction = Find<QAction>("viewSeatingChartPdfAction");
  QAction* quitAction = Find<QAction>("quitAction");
  QAction* showRosterAction = Find<QAction>("showRosterAction");
  QAction* assembleChartAction = Find<QAction>("assembleChartAction");
  QAction* outputChartAction = Find<QAction>("outputChartAction");
  QAction* undoAction = Find<QAction>("undoAction");
  QAction* redoAction = Find<QAction>("redoAction");
  QAction* manualAction = Find<QAction>("manualAction");
  QAction* aboutAction = Find<QAction>("aboutAction");
  QFrame* mainPanel = Find<QFrame>("mainPanel");
  QTabWidget* pages = Find<QTabWidget>("pages");
  QWidget* settingsPage = Find<QWidget>("settingsPage");
  QWidget* placementPage = Find<QWidget>("placementPage");

  // The settings page.
  QLineEdit* titleEdit = Find<QLineEdit>("titleEdit");
  QFrame* deskLayoutPanel = Find<QFrame>("deskLayoutPanel");
  NumberBox* totalDesksEdit = Find<NumberBox>("totalDesksEdit");
  NumberBox* columnsEdit = Find<NumberBox>("columnsEdit");
  UpDown* columnsUpDown = Find<UpDown>("columnsUpDown");
  NumberBox* rowsEdit = Find<NumberBox>("rowsEdit");
  UpDown* rowsUpDown = Find<UpDown>("rowsUpDown");
  LayoutPreview* layoutPreview = Find<LayoutPreview>("layoutPreview");
  QFrame* namingModePanel = Find<QFrame>("namingModePanel");
  QRadioButton* fullNameRadio = Find<QRadioButton>("fullNameRadio");
  QRadioButton* surnameOnlyRadio = Find<QRadioButton>("surnameOnlyRadio");
  QGroupBox* rubyGroup = Find<QGroupBox>("rubyGroup");
  QRadioButton* withRubyRadio = Find<QRadioButton>("withRubyRadio");
  QRadioButton* withoutRubyRadio = Find<QRadioButton>("withoutRubyRadio");
  QFrame* bannerPanel = Find<QFrame>("bannerPanel");
  QLabel* bannerAuthorLabel = Find<QLabel>("bannerAuthorLabel");
  QLabel* bannerReadingLabel = Find<QLabel>("bannerReadingLabel");

  // The placement page, its controls built now when it was never shown.
  bool placementBuilt = BuildPlacementPage();
  SeatGridView* seatGridView = Find<SeatGridView>("seatGridView");
  SeatGridModel* seatGridModel = seatGridView ? qobject_cast<SeatGridModel*>(seatGridView->model()) : nullptr;
  QFrame* teacherDeskPanel = Find<QFrame>("teacherDeskPanel");
  QPushButton* numberSeatsButton = Find<QPushButton>("numberSeatsButton");
  QPushButton* saveSeatNumbersButton = Find<QPushButton>("saveSeatNumbersButton");
  QPushButton* loadSeatNumbersButton = Find<QPushButton>("loadSeatNumbersButton");
  NumberBox* tableWidthEdit = Find<NumberBox>("tableWidthEdit");
  UpDown* tableWidthUpDown = Find<UpDown>("tableWidthUpDown");
  NumberBox* tableHeightEdit = Find<NumberBox>("tableHeightEdit");
  UpDown* tableHeightUpDown = Find<UpDown>("tableHeightUpDown");
  NumberBox* cellWidthEdit = Find<NumberBox>("cellWidthEdit");
  UpDown* cellWidthUpDown = Find<UpDown>("cellWidthUpDown");
  NumberBox* cellHeightEdit = Find<NumberBox>("cellHeightEdit");
  UpDown* cellHeightUpDown = Find<UpDown>("cellHeightUpDown");
  NumberBox* fontSizeEdit = Find<NumberBox>("fontSizeEdit");
  UpDown* fontSizeUpDown = Find<UpDown>("fontSizeUpDown");
  QPushButton* clearSeatGridButton = Find<QPushButton>("clearSeatGridButton");
  EntryListView* entryListView = Find<EntryListView>("entryListView");
  EntryListModel* entryListModel = entryListView ? qobject_cast<EntryListModel*>(entryListView->model()) : nullptr;
  QPushButton* checkSeatNumbersButton = Find<QPushButton>("checkSeatNumbersButton");
  QPushButton* showDuplicatesButton = Find<QPushButton>("showDuplicatesButton");
  QPushButton* clearEntryListButton = Find<QPushButton>("clearEntryListButton");
  QPushButton* saveNumberNamesButton = Find<QPushButton>("saveNumberNamesButton");
  QPushButton* loadNumberNamesButton = Find<QPushButton>("loadNumberNamesButton");
  QPushButton* pasteButton = Find<QPushButton>("pasteButton");

  // What the window holds besides its pages.
  TypesettingBar* typesettingBar = Find<TypesettingBar>("typesettingBar");
  LastPdfs* lastPdfs = Find<LastPdfs>("lastPdfs");
  MascotPanel* mascotPanel = Find<MascotPanel>("mascotPanel");
  // The windows built the first time they are asked for.
  DuplicateListWindow* duplicateListWindow = window ? &window->DuplicateList() : nullptr;
  ManualWindow* manualWindow = window ? &window->Manual() : nullptr;
  AboutWindow* aboutWindow = window ? &window->About() : nullptr;
  PlacementPage* placement = FindOne<PlacementPage>();
  UndoHistory* history = FindOne<UndoHistory>();
  UndoHistory* History() const { return history; }

 private:
  bool BuildPlacementPage() const {
    if (!window) return false;
    FindOne<PlacementPage>()->Build();
    return true;
  }
};

// The three PDFs of a seat change, each with its paper in points: JIS B5
// portrait, A4, JIS B5 landscape.
struct SeatChangePdf {
  LastPdfs::Kind kind;
  QString name;
  QSizeF paper;
};
inline std::vector<SeatChangePdf> SeatChangePdfs() {
  const QSizeF jisB5(182 / 25.4 * 72, 257 / 25.4 * 72), a4(210 / 25.4 * 72, 297 / 25.4 * 72);
  return {{LastPdfs::Kind::SeatNumberSheet, QStringLiteral("SekiBan"), jisB5},
          {LastPdfs::Kind::LotterySlips, QStringLiteral("KujiHiki"), a4},
          {LastPdfs::Kind::SeatingChart, QStringLiteral("Zaseki"), jisB5.transposed()}};
}

class MainWindowHarness {
 public:
  // Whether the window starts from the view sizes and the working folder an
  // earlier window remembered, or without them (as on a fresh machine).
  // Other settings, such as the choice to make PDFs, are kept either way.
  enum class Settings { Fresh, Kept };

  // The lock is taken for the test program itself, so tests of different
  // programs can run side by side.
  // With `reachControls` false, the window stays as the program starts it:
  // the parts built on first use are not asked for until Reach() is called.
  explicit MainWindowHarness(Settings settings = Settings::Fresh, bool reachControls = true) {
    UseScratchSettings();
    if (settings == Settings::Fresh) {
      QSettings remembered;
      remembered.remove(QStringLiteral("seatGrid"));
      remembered.remove(QStringLiteral("files"));
    }
    state = std::make_unique<AppState>();
    platform = std::make_unique<ScriptedPlatform>();
    window = std::make_unique<MainWindow>(*state, *platform, clock, QCoreApplication::applicationFilePath().toStdString());
    window->show();
    window->activateWindow();
    exposed = QTest::qWaitForWindowExposed(window.get());
    if (reachControls) Reach();
  }
  void Reach() {
    if (!window->StartRefused()) controls = Controls(window.get());
  }
  ~MainWindowHarness() {
    window.reset();
  }

  void SwitchToPage(int page) {
    QTabBar* tabs = controls.pages->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    QApplication::processEvents();
  }
  void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
  void Choose(QAction* action) { action->trigger(); }
  void ClickArrow(UpDown* upDown, bool adding, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::mouseClick(adding ? upDown->AddingArrow() : upDown->SubtractingArrow(), Qt::LeftButton);
  }

  // The centre of a desk or of an entry-list cell, in its view's viewport.
  QPoint DeskCentre(int column, int row) const {
    return controls.seatGridView->visualRect(controls.seatGridModel->index(row, column)).center();
  }
  QPoint EntryCentre(int column, int listRow) const {
    return controls.entryListView->visualRect(controls.entryListModel->index(listRow - 1, column)).center();
  }
  void ClickDesk(int column, int row, Qt::KeyboardModifiers modifiers = {}) {
    QTest::mouseClick(controls.seatGridView->viewport(), Qt::LeftButton, modifiers, DeskCentre(column, row));
  }
  void ClickEntry(int column, int listRow) {
    QTest::mouseClick(controls.entryListView->viewport(), Qt::LeftButton, {}, EntryCentre(column, listRow));
  }
  // Clicks a cell, types a text into it and ends the edit with Enter.
  void TypeIntoDesk(int column, int row, const QString& text) {
    ClickDesk(column, row);
    TypeIntoCurrentCell(controls.seatGridView, text);
  }
  void TypeIntoEntry(int column, int listRow, const QString& text) {
    ClickEntry(column, listRow);
    TypeIntoCurrentCell(controls.entryListView, text);
  }
  void TypeIntoCurrentCell(QAbstractItemView* view, const QString& text) {
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F2);  // opens the cell editor
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!editor) throw std::runtime_error("no cell editor opened");
    editor->selectAll();
    if (text.isEmpty()) QTest::keyClick(editor, Qt::Key_Delete);  // the whole text removed
    Type(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    Settle();  // the edit ends after the key, and a refusal is told after that
  }
  // Lets the window finish what the last action queued.
  static void Settle() {
    for (int pass = 0; pass < 3; ++pass) QApplication::processEvents();
  }
  // Waits until the PDFs the last action asked for are made (or have failed).
  void WaitForPdfs() {
    PdfMaker* maker = controls.typesettingBar->typesetter;
    if (maker->IsRunning()) {
      QSignalSpy finished(maker, &PdfMaker::Finished);
      QVERIFY(finished.wait(120000));
    }
    Settle();
  }
  // The class of 38 in `folder`'s meibo.csv, numbered on a 5 × 8 grid with
  // two reserved desks, every drawn number pasted, checked, assembled, its
  // documents written in `folder` with their PDFs.
  void SeatChangeOfThirtyEight(const TempFolder& folder) {
    const Controls& f = controls;
    // The classroom first, so that the roster finds a desk for everybody.
    state->columns = 5, state->rows = 8, state->totalDesks = 40;
    state->seatGrid.Resize(5, 8);
    state->seatGrid.Set(0, 7, "500");
    state->seatGrid.Set(4, 7, "501");
    f.window->ShowAll();
    platform->openAnswers = {folder / "meibo.csv"};
    Choose(f.openRosterAction);
    Choose(f.showRosterAction);
    QCOMPARE(state->studentCount, 38);
    SwitchToPage(1);
    Press(f.numberSeatsButton);
    platform->saveAnswers = {folder / "SekiBan.tex", folder / "Zaseki.tex"};
    Press(f.saveSeatNumbersButton);
    WaitForPdfs();
    for (int i = 0; i < 38; ++i) platform->clipboard += std::to_string(i * 7 % 38 + 1) + "\r\n";
    ClickEntry(1, 1);
    Press(f.pasteButton);
    Press(f.checkSeatNumbersButton);
    Choose(f.assembleChartAction);
    Choose(f.outputChartAction);
    WaitForPdfs();
    QCOMPARE(platform->messages, std::vector<std::string>{});
  }
  void PressKey(QWidget* widget, Qt::Key key) {
    widget->setFocus();
    QTest::keyClick(widget, key);
    QApplication::processEvents();
  }
  void MoveMouseOver(QWidget* widget, QPoint at) {
    QTest::mouseMove(widget, at);
    QApplication::processEvents();
  }

  // What the platform was asked without a script, for the cleanup's check.
  std::string Unscripted() const {
    std::string text;
    for (const auto& line : platform->unexpected) text += line + "; ";
    return text;
  }

  std::string Desk(int column, int row) const { return state->seatGrid.At(column, row); }
  std::string Entry(int column, int row) const { return state->entryList.At(column, row); }
  QString ShownDesk(int column, int row) const {
    return controls.seatGridModel->index(row, column).data().toString();
  }
  QColor DeskPanelColour() const { return controls.teacherDeskPanel->palette().color(QPalette::Window); }

  // The sizes of the seat grid the size strip set; SetSizes shows others, without remembering them.
  const ViewSizes& Sizes() const { return controls.placement->Sizes(); }
  void SetSizes(int cellWidth, int fontSize) {
    ViewSizes sizes = Sizes();
    sizes.cellWidth = cellWidth;
    sizes.fontSize = fontSize;
    controls.placement->SetSizes(sizes);
  }

  bool exposed = false;
  FixedClock clock{1'700'000'000};
  std::unique_ptr<AppState> state;
  std::unique_ptr<ScriptedPlatform> platform;
  std::unique_ptr<MainWindow> window;
  Controls controls;
};

// Each test program prepares the application as the real program does.
inline void PrepareTestApplication() {
  PrepareApplication(*qApp);
  UseScratchSettings();
}

}  // namespace kumoza::test
