// Every command through the real main window, offscreen, on a full 12 × 12
// classroom with 144 students: the time until the button's or menu item's
// handler returns (the command, its undo step and the views told of the new
// state), and the time including the repaint that follows (the posted events
// processed until the window paints nothing more: the time ends with the last
// paint, so a second repaint that a first one brings about is counted too).
// Each round runs every command once, in turn, so that all see the same
// machine; a command that changes the class is taken back by "元に戻す" in
// the same round, which is timed as a command of its own. The medians of each
// command are printed; the slowest command's figure of each kind is reported
// against its goal (1 ms to return, 4 ms with the repaint). The commands that write
// files wait for the disk to hold each file before it replaces the old one;
// they are printed, but left out of the goal, which is about the program's
// own work. Beside the time with the repaint, the processor time the
// program's thread spent in it: on a busy machine the wall time also holds
// the time the thread waited for a processor.
#include <benchmark/benchmark.h>

#if defined(KUMOZA_BENCH_WINDOW) && defined(KUMOZA_BENCH_TYPESETTER)

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Goals.h"
#include "app/Application.h"
#include "core/state/AppState.h"
#include "core/state/Random.h"
#include "ui/controls/TypesettingBar.h"
#include "ui/grids/EntryListView.h"
#include "ui/grids/SeatGridView.h"
#include "ui/window/MainWindow.h"
#include "ui/window/UndoHistory.h"

namespace kumoza::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The processor time the calling thread has used, in ms.
double ThreadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// Answers every dialog with a file of a scratch folder, named as the dialog
// proposes; the open dialogs with the file of the kind asked for.
class AnsweringPlatform : public Platform {
 public:
  explicit AnsweringPlatform(std::string folder) : folder(std::move(folder)) {}
  std::optional<std::string> AskSavePath(const FileDialogSpec& dialog) override {
    return folder + "/" + dialog.proposedName;
  }
  std::optional<std::string> AskOpenPath(const FileDialogSpec&) override { return openAnswer; }
  void ShowMessage(const std::string&) override { ++messages; }
  bool AskRetryOpen(const std::string&) override { return false; }
  std::string ClipboardText() override { return clipboard; }
  bool AskYesNo(const std::string&) override { return true; }
  SaveChoice AskSaveChanges(const std::string&) override { return SaveChoice::Discard; }

  std::string folder;
  std::string openAnswer;
  std::string clipboard;
  int messages = 0;
};

// Counts the paints of a widget, or, installed on the application, of every widget.
class PaintCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

struct Timing {
  std::string name;
  bool writesFiles = false;  // waits for the disk: each file is flushed to it before it replaces the old one
  bool changesSeatGrid = false;  // every desk's text changes: the seat grid must paint
  std::vector<double> toReturn;     // ms
  std::vector<double> withRepaint;  // ms
  std::vector<double> cpuWithRepaint;  // ms of the thread's processor time
};

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The window with a full classroom, on its placement page, painted once.
class WindowUnderTest {
 public:
  WindowUnderTest() : platform(folder.path().toStdString()) {
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder.path());
    state = FullClassroom();
    window = std::make_unique<MainWindow>(state, platform, clock, QCoreApplication::applicationFilePath().toStdString());
    if (window->StartRefused()) throw std::runtime_error("the bench's window did not start");
    window->findChild<TypesettingBar*>()->makePdfBox->setChecked(false);  // no typesetting in the background
    window->show();
    window->findChild<QTabWidget*>(QStringLiteral("pages"))->setCurrentIndex(1);
    seatGrid = window->findChild<SeatGridView*>(QStringLiteral("seatGridView"));
    entryList = window->findChild<EntryListView*>(QStringLiteral("entryListView"));
    seatGrid->viewport()->installEventFilter(&seatPaints);
    qApp->installEventFilter(&allPaints);
    Settle();
  }
  ~WindowUnderTest() {
    qApp->removeEventFilter(&allPaints);
    window.reset();
  }

  static void Settle() {
    for (int pass = 0; pass < 5; ++pass) QApplication::processEvents();
  }

  QAbstractButton* Button(const char* name) const {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (!button) throw std::runtime_error(std::string("the window has no ") + name);
    return button;
  }
  QAction* Action(const char* name) const {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (!action) throw std::runtime_error(std::string("the window has no ") + name);
    return action;
  }

  // Runs `command`, timing its return and the repaint that follows.
  void Time(Timing& timing, const std::function<void()>& command) {
    Settle();
    lastCommand = timing.name;
    const int seatBefore = seatPaints.paints;
    const double cpu0 = ThreadCpuMs();
    const auto t0 = Clock::now();
    command();
    const auto t1 = Clock::now();
    // The repaint: the events the command posted, and those their handling
    // posts in turn (a delayed layout, a second update), pass by pass until
    // two passes in a row paint nothing. The time ends with the last pass
    // that painted (or with the first pass, when none did).
    auto t2 = Clock::now();
    double cpu2 = ThreadCpuMs();
    for (int pass = 0, quiet = 0; pass < 50 && quiet < 2; ++pass) {
      const int before = allPaints.paints;
      QApplication::processEvents();
      const bool painted = allPaints.paints != before;
      if (painted || pass == 0) t2 = Clock::now(), cpu2 = ThreadCpuMs();
      quiet = painted ? 0 : quiet + 1;
    }
    if (timing.changesSeatGrid && seatPaints.paints == seatBefore) {
      throw std::runtime_error(timing.name + ": the seat grid was not painted after the command");
    }
    timing.toReturn.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    timing.withRepaint.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
    timing.cpuWithRepaint.push_back(cpu2 - cpu0);
  }

  void Click(QAbstractButton* button) { button->click(); }
  void ClickDesk(int column, int row, Qt::KeyboardModifiers modifiers) {
    const QPoint at = seatGrid->visualRect(seatGrid->model()->index(row, column)).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, seatGrid->viewport()->mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, modifiers);
    QMouseEvent release(QEvent::MouseButtonRelease, at, seatGrid->viewport()->mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, modifiers);
    QApplication::sendEvent(seatGrid->viewport(), &press);
    QApplication::sendEvent(seatGrid->viewport(), &release);
  }
  void Delete(QWidget* view) {
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(view, &key);
  }

  QTemporaryDir folder;
  QTemporaryDir settingsFolder;
  AnsweringPlatform platform;
  FixedClock clock{1'700'000'000};
  AppState state;
  std::unique_ptr<MainWindow> window;
  SeatGridView* seatGrid = nullptr;
  EntryListView* entryList = nullptr;
  PaintCounter seatPaints, allPaints;
  std::string lastCommand;
};

void WindowCommands(benchmark::State& bench) {
  BenchApplication();
  PrepareApplication(*qApp);
  WindowUnderTest w;
  const GeneratedRoster roster(144);
  std::vector<Timing> timings;
  auto timing = [&timings](const char* name) -> Timing& {
    for (Timing& t : timings) {
      if (t.name == name) return t;
    }
    const std::string named = name;
    const bool writes = named == "座席番号保存" || named == "保存" || named == "座席表出力";
    const bool changesSeats = named == "座席番号表のクリア" || named == "座席番号発生" || named == "やり直し";
    timings.push_back({name, writes, changesSeats, {}, {}, {}});
    return timings.back();
  };
  QAction* undo = w.Action("undoAction");
  QAction* redo = w.Action("redoAction");
  auto undoing = [&] {
    if (!undo->isEnabled()) throw std::runtime_error("nothing to take back after " + w.lastCommand);
    w.Time(timing("元に戻す"), [&] { undo->trigger(); });
  };
  auto redoing = [&] {
    if (!redo->isEnabled()) throw std::runtime_error("nothing to do again");
    w.Time(timing("やり直し"), [&] { redo->trigger(); });
  };
  const std::string folder = w.platform.folder;
  // Every file in one folder, as a teacher keeps them.
  const std::string rosterPath = folder + "/Meibo.csv";
  if (!QFile::copy(QString::fromStdString(roster.Path()), QString::fromStdString(rosterPath))) {
    throw std::runtime_error("cannot copy the roster");
  }
  // The files the loading commands read: written once by the saving commands.
  w.Button("saveSeatNumbersButton")->click();
  w.Button("saveNumberNamesButton")->click();
  w.Settle();

  QUndoStack* steps = w.window->findChild<UndoHistory*>()->Stack();
  // Runs a command; when it made a step and `takeBack`, takes it back at once.
  auto step = [&](const char* name, const std::function<void()>& command, bool takeBack = true) {
    const int before = steps->index();
    w.Time(timing(name), command);
    if (takeBack && steps->index() > before) undoing();
  };

  for (auto _ : bench) {
    // The seat grid: cleared, numbered anew (from another second), taken
    // back, done again and taken back.
    ++w.clock.seconds;
    step("座席番号表のクリア", [&] { w.Click(w.Button("clearSeatGridButton")); }, false);
    step("座席番号発生", [&] { w.Click(w.Button("numberSeatsButton")); }, false);
    undoing();
    undoing();
    redoing();
    undoing();
    step("座席番号保存", [&] { w.Click(w.Button("saveSeatNumbersButton")); });
    w.platform.openAnswer = folder + "/SekiBan.zbn";
    step("座席番号読込", [&] { w.Click(w.Button("loadSeatNumbersButton")); });
    w.seatGrid->setFocus();
    step("削除 (机)", [&] { w.Delete(w.seatGrid); });
    // The roster and the entry list.
    w.platform.openAnswer = rosterPath;
    step("生徒氏名読込", [&] { w.Action("openRosterAction")->trigger(); });
    step("生徒氏名表示", [&] { w.Action("showRosterAction")->trigger(); });
    step("保存", [&] { w.Click(w.Button("saveNumberNamesButton")); });
    w.platform.openAnswer = folder + "/BanName.csv";
    step("読込", [&] { w.Click(w.Button("loadNumberNamesButton")); });
    step("生徒氏名のクリア", [&] { w.Click(w.Button("clearEntryListButton")); });
    w.entryList->setFocus();
    step("削除 (一覧)", [&] { w.Delete(w.entryList); });
    w.platform.clipboard = "1\n2\n3\n";
    step("貼付", [&] { w.Click(w.Button("pasteButton")); });
    // The chart: checked, assembled, a name moved and the chart written;
    // then every step taken back.
    const int start = steps->index();
    step("座席番号チェック", [&] { w.Click(w.Button("checkSeatNumbersButton")); }, false);
    step("座席表作成", [&] { w.Action("assembleChartAction")->trigger(); }, false);
    step("氏名の移動 (切り取り)", [&] { w.ClickDesk(3, 4, Qt::ControlModifier); }, false);
    step("氏名の移動 (貼り付け)", [&] { w.ClickDesk(3, 4, Qt::NoModifier); }, false);
    step("座席表出力", [&] { w.Action("outputChartAction")->trigger(); }, false);
    if (steps->index() - start < 3) throw std::runtime_error("the chart was not made");
    while (steps->index() > start) undoing();
  }

  double slowestReturn = 0, slowestRepaint = 0;
  std::string slowestReturnName, slowestRepaintName;
  std::printf("\n%-28s %12s %16s %12s\n", "command (12 x 12, 144)", "return ms", "with repaint ms", "(cpu ms)");
  for (const Timing& t : timings) {
    const double toReturn = Median(t.toReturn), withRepaint = Median(t.withRepaint);
    std::printf("%-28s %12.3f %16.3f %12.3f%s\n", t.name.c_str(), toReturn, withRepaint, Median(t.cpuWithRepaint),
                t.writesFiles ? "  (writes files, flushed to the disk: not in the goal)" : "");
    if (t.writesFiles) continue;
    if (toReturn > slowestReturn) slowestReturn = toReturn, slowestReturnName = t.name;
    if (withRepaint > slowestRepaint) slowestRepaint = withRepaint, slowestRepaintName = t.name;
  }
  std::fflush(stdout);
  bench.counters["slowest_return_ms"] = slowestReturn;
  bench.counters["slowest_with_repaint_ms"] = slowestRepaint;
  ReportGoal({"command through the window, 12 x 12, to return (" + slowestReturnName + ")", slowestReturn, 1.0,
              true, "ms"});
  ReportGoal({"command through the window, 12 x 12, with repaint (" + slowestRepaintName + ")", slowestRepaint,
              4.0, true, "ms"});
}
BENCHMARK(WindowCommands)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumoza::bench

#endif
