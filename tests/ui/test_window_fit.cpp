// Every window whole inside the free area of a 1366 × 768 screen at the
// display scalings school PCs use: the program runs as it would at 100 %,
// and with "--scale 1.25" or "--scale 1.5" as at 125 % and 150 %. The main
// window keeps its own size wherever the screen has room for it, and every
// button of every window can be reached.

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QWindow>
#include <filesystem>
#include <string_view>

#include "MainWindowHarness.h"
#include "core/commands/ClassListImport.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "pdf/DrawnPdfMaker.h"
#include "pdf/Typesetter.h"
#include "ui/dialogs/ImportWindow.h"
#include "ui/preview/LastPdfs.h"
#include "ui/qt/ScreenFit.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

QSize screenSize;  // in the screen's own pixels
double expectedScale = 1;

QString Described(const QRect& r) {
  return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What is wrong with where `window` is: empty when its frame lies inside the
// free area of its screen.
QString FrameProblem(const QWidget* window, const QString& what) {
  const QRect frame = window->frameGeometry(), area = window->screen()->availableGeometry();
  if (area.contains(frame) && window->geometry().top() > frame.top()) return QString();
  return QStringLiteral("%1: frame %2 (contents %3) is not inside the screen's free area %4")
      .arg(what, Described(frame), Described(window->geometry()), Described(area));
}

// The part of `widget` that shows in its window: its rectangle less what its
// parents and the window's own edges cut off, in the widget's coordinates.
QRect SeenPart(const QWidget* widget) {
  QRect seen = widget->rect();
  const QWidget* window = widget->window();
  for (const QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
    seen &= QRect(widget->mapFrom(parent, QPoint(0, 0)), parent->size());
    if (parent == window) break;
  }
  return seen;
}

bool SeenWhole(const QWidget* widget) { return widget->isVisible() && SeenPart(widget) == widget->rect(); }

}  // namespace

class TestWindowFit : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareTestApplication();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The screen and the scaling the test asked for, the screen measured in
    // the scaled pixels windows use.
    qInfo("screen %dx%d at scale %g, free area %s", screen->geometry().width(), screen->geometry().height(),
          screen->devicePixelRatio(), qPrintable(Described(screen->availableGeometry())));
    QCOMPARE(screen->devicePixelRatio(), expectedScale);
    QCOMPARE(screen->geometry().size(), (QSizeF(screenSize) / screen->devicePixelRatio()).toSize());
  }

  // The main window opens whole on the screen; at 100 % it has its own size
  // and nothing scrolls, and on a screen too small for it every control of
  // both pages can still be scrolled to and seen whole.
  void testMainWindowFitsAndEveryControlCanBeReached() {
    MainWindowHarness w;
    MainWindowHarness::Settle();
    QVERIFY2(FrameProblem(w.window.get(), QStringLiteral("main window")).isEmpty(),
             qPrintable(FrameProblem(w.window.get(), QStringLiteral("main window"))));
    qInfo("main window: frame %s, contents %s", qPrintable(Described(w.window->frameGeometry())),
          qPrintable(Described(w.window->geometry())));
    auto* area = w.window->findChild<QScrollArea*>(QStringLiteral("contentsArea"));
    QVERIFY(area);
    QWidget* client = area->widget();
    QCOMPARE(client->size(), QSize(623, 447));
    const bool roomForAll =
        area->screen()->availableGeometry().height() >=
        w.window->frameGeometry().height() - area->viewport()->height() + client->height();
    // At 100 % on 1366 × 768 the window has its own size; on 1280 × 720 at
    // 150 % it cannot, and its contents scroll.
    const QSize screenAt100 = (QSizeF(screenSize) / area->screen()->devicePixelRatio()).toSize();
    if (screenAt100 == QSize(1366, 768)) QVERIFY(roomForAll);
    if (screenAt100.height() < 500) QVERIFY(!roomForAll && area->verticalScrollBar()->isVisible());
    if (roomForAll) {
      QCOMPARE(area->viewport()->size(), client->size());
      QVERIFY(!area->verticalScrollBar()->isVisible() && !area->horizontalScrollBar()->isVisible());
    }
    // The strip stays on the screen, below the pages.
    QVERIFY(SeenWhole(w.controls.typesettingBar->makePdfBox));
    QVERIFY(SeenWhole(w.controls.typesettingBar->pdfRouteBox));

    QStringList unseen;
    for (int page = 0; page < 2; ++page) {
      w.SwitchToPage(page);
      for (QWidget* control : client->findChildren<QWidget*>()) {
        const bool reached = qobject_cast<QAbstractButton*>(control) || qobject_cast<QComboBox*>(control);
        if (!reached || !control->isVisible() || control->width() > area->viewport()->width() ||
            control->height() > area->viewport()->height()) {
          continue;
        }
        area->ensureWidgetVisible(control, 0, 0);
        MainWindowHarness::Settle();
        if (!SeenWhole(control)) {
          unseen << QStringLiteral("%1 \"%2\": %3 of %4 seen")
                        .arg(control->objectName(), control->accessibleName(), Described(SeenPart(control)),
                             Described(control->rect()));
        }
      }
    }
    QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(QLatin1Char('\n'))));
  }

  // The import window fits, its two buttons in sight; Enter saves and loads,
  // Esc closes it with nothing saved.
  void testImportWindowFitsAndItsButtonsAnswerEnterAndEscape() {
    for (const bool enter : {true, false}) {
      AppState state;
      ScriptedPlatform platform;
      TempFolder folder;
      ClassListTable table = ReadClassListFile(std::string(KUMOZA_FIXTURES) + "/import-school.csv", "import-school.csv");
      ImportWindow window(state, platform, table, nullptr);
      window.show();
      QVERIFY(QTest::qWaitForWindowExposed(&window));
      MainWindowHarness::Settle();
      QVERIFY2(FrameProblem(&window, QStringLiteral("import window")).isEmpty(),
               qPrintable(FrameProblem(&window, QStringLiteral("import window"))));
      QVERIFY(SeenWhole(window.saveAndLoadButton));
      QVERIFY(SeenWhole(window.cancelButton));
      window.listTable->setFocus();
      if (enter) {
        platform.saveAnswers.push_back(folder / "Meibo.csv");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(window.result(), int(QDialog::Accepted));
        QCOMPARE(ReadFile(folder / "Meibo.csv"), Fixture("import-school-roster.csv"));
        QCOMPARE(state.studentCount, 4);
      } else {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(window.result(), int(QDialog::Rejected));
        QVERIFY(!window.isVisible());
        QVERIFY(!std::filesystem::exists(folder / "Meibo.csv"));
        QCOMPARE(state.studentCount, 0);
      }
      QVERIFY(platform.unexpected.empty());
    }
  }

  // The manual, the version window and the duplicate list open whole on the screen.
  void testHelpWindowsAndTheDuplicateListFit() {
    MainWindowHarness w;
    const std::pair<QWidget*, QString> windows[] = {{w.controls.manualWindow, QStringLiteral("manual")},
                                                    {w.controls.aboutWindow, QStringLiteral("about")},
                                                    {w.controls.duplicateListWindow, QStringLiteral("duplicate list")}};
    for (const auto& [window, what] : windows) {
      window->show();
      QVERIFY(QTest::qWaitForWindowExposed(window));
      MainWindowHarness::Settle();
      QVERIFY2(FrameProblem(window, what).isEmpty(), qPrintable(FrameProblem(window, what)));
      window->close();
    }
  }

  // The three previews of a seat change, opened one after another, each
  // whole on the screen with its buttons in sight, none larger than the
  // screen's free area.
  void testThreePreviewsOpenWholeOnTheScreen() {
    MainWindowHarness w;
    QTemporaryDir saved;
    AppState state;
    state.seatGrid.Resize(6, 6);
    for (int k = 0; k < 36; ++k) state.seatGrid.Set(k % 6, k / 6, std::to_string(k + 1));
    state.title = Cp932Literal(u8"２年３組　座席表");
    const struct {
      const char* tex;
      DocumentKind kind;
      LastPdfs::Kind preview;
      DocumentContent content;
    } documents[] = {
        {"SekiBan.tex", DocumentKind::SeatNumberSheet, LastPdfs::Kind::SeatNumberSheet, SeatNumberSheetContent(state)},
        {"KujiHiki.tex", DocumentKind::LotterySlips, LastPdfs::Kind::LotterySlips, LotterySlipsContent(state)},
        {"Zaseki.tex", DocumentKind::SeatingChart, LastPdfs::Kind::SeatingChart,
         SeatingChartContent(state, RubyMode::WithoutRuby)},
    };
    LastPdfs* previews = w.controls.lastPdfs;
    for (const auto& d : documents) {
      const QString tex = saved.filePath(QString::fromLatin1(d.tex));
      const WrittenDocument written{tex.toStdString(), d.kind, d.content};
      QFile texFile(tex);
      QVERIFY(texFile.open(QIODevice::WriteOnly) && texFile.write(d.tex) > 0);
      texFile.close();
      const QString pdfPath = tex.left(tex.size() - 4) + QStringLiteral(".pdf");
      QFile pdf(pdfPath);
      QVERIFY(pdf.open(QIODevice::WriteOnly));
      pdf.write(DrawnPdfMaker::Draw({tex, d.kind, d.content}));
      pdf.close();
      previews->Expect({written});
      previews->PdfReady(pdfPath, Typesetter::Fingerprint(QByteArray(d.tex)), true);
      QWidget* window = previews->PreviewWindow(d.preview);
      QVERIFY2(window && QTest::qWaitForWindowExposed(window), d.tex);
      MainWindowHarness::Settle();
      const QString what = QString::fromLatin1(d.tex);
      QVERIFY2(FrameProblem(window, what).isEmpty(), qPrintable(FrameProblem(window, what)));
      for (auto* button : window->findChildren<QPushButton*>()) {
        QVERIFY2(SeenWhole(button), qPrintable(what + QStringLiteral(": ") + button->text()));
      }
    }
    QVERIFY(w.platform->messages.empty());
  }
};

// The scale comes before Qt starts: "--scale 1.5" as a display at 150 %, on
// a screen of 1366 × 768 pixels or the one "--screen 1280x720" gives (the
// offscreen platform's, so that the test sees the same screen on every
// machine). With "--system" the system's own platform, screen and scaling
// are used instead (Windows' own window frames, the scaling its dpi
// setting gives): "--scale" and "--screen" then say what the test expects
// of them.
int main(int argc, char** argv) {
  QByteArray scale = "1";
  screenSize = QSize(1366, 768);
  bool system = false;
  std::vector<char*> arguments;
  for (int k = 0; k < argc; ++k) {
    const std::string_view argument(argv[k]);
    if (argument == "--scale" && k + 1 < argc) {
      scale = argv[++k];
    } else if (argument == "--screen" && k + 1 < argc) {
      const QList<QByteArray> sides = QByteArray(argv[++k]).split('x');
      if (sides.size() != 2) return 2;
      screenSize = QSize(sides[0].toInt(), sides[1].toInt());
    } else if (argument == "--system") {
      system = true;
    } else {
      arguments.push_back(argv[k]);
    }
  }
  expectedScale = scale.toDouble();
  QTemporaryDir configFolder;
  const QString previousFolder = QDir::currentPath();
  if (system) {
#ifdef Q_OS_WIN
    qputenv("QT_QPA_PLATFORM", "windows");
#endif
    qunsetenv("QT_SCALE_FACTOR");
  } else {
    QFile file(configFolder.filePath(QStringLiteral("screen.json")));
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(QStringLiteral(R"({"screens": [{"name": "school", "x": 0, "y": 0, "width": %1, "height": %2}]})")
                       .arg(screenSize.width())
                       .arg(screenSize.height())
                       .toLatin1()) <= 0) {
      return 2;
    }
    file.close();
    // The platform's arguments are separated by colons: the file is named
    // without its folder (and a Windows drive's colon), from the folder it is in.
    QDir::setCurrent(configFolder.path());
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    qputenv("QT_SCALE_FACTOR", scale);
  }
  int count = static_cast<int>(arguments.size());
  QApplication application(count, arguments.data());
  QDir::setCurrent(previousFolder);
  TestWindowFit test;
  return QTest::qExec(&test, count, arguments.data());
}

#include "test_window_fit.moc"
