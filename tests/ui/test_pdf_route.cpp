// The choice "PDF の作り方" in the strip at the window's foot: pLaTeX where it
// is installed, drawing where it is not (the pLaTeX item then unavailable and
// the reason told), the teacher's choice kept across a restart, the documents
// sent to the maker chosen, no busy bar for a drawn PDF ready at once, and
// the choice drawn whole.

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "DrawnText.h"
#include "MainWindowHarness.h"
#include "pdf/DrawnPdfMaker.h"
#include "pdf/Typesetter.h"
#include "support/Files.h"
#include "ui/Text.h"
#include "ui/controls/TypesettingBar.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// The captions serve as the expected values: the tests compare what the box shows with them, with
// pLaTeX at index 0 and drawing at index 1.
const QString PlatexItem = Text(u8"pLaTeX で組む");
const QString DrawnItem = Text(u8"クモザで描く");

// QComboBox has no getter for whether a single item is enabled, so the flag is read from its
// model. A disabled item stays in the list and keeps its index.
bool ItemEnabled(const QComboBox* box, int index) {
  return box->model()->flags(box->model()->index(index, 0)).testFlag(Qt::ItemIsEnabled);
}

// Counts the times a widget is shown.
class ShowCounter : public QObject {
 public:
  // The counter only watches the widget and does not own it. Shows that happened before it was
  // built are not counted, so it must exist before the action under test.
  explicit ShowCounter(QWidget* widget) { widget->installEventFilter(this); }
  int shown = 0;

 protected:
  // Counting show events catches a widget that flashed up and was hidden again, which isVisible()
  // at the end would miss. Returning false lets the event go on to the widget.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) ++shown;
    return false;
  }
};

}  // namespace

class TestPdfRoute : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QStandardPaths::setTestModeEnabled(true);
    PrepareTestApplication();
    const QString temporary = QDir(scratch.path()).filePath(QStringLiteral("tmp"));
    QVERIFY(QDir().mkpath(temporary));
    // On Unix, Qt takes its temporary folder from TMPDIR, and child processes inherit the
    // variable. Temporary files therefore land in `scratch` and go away with it.
    qputenv("TMPDIR", temporary.toUtf8());
    // This is the whole PATH as found at the start, not the path of one program. HidePlatex()
    // replaces PATH, and cleanup() puts this value back.
    platexPath = qgetenv("PATH");
    QVERIFY(QDir().mkpath(QDir(scratch.path()).filePath(QStringLiteral("empty"))));
  }
  // This removes the whole "pdf" group, "pdf/route" included, so a route chosen in one test cannot
  // decide the start of the next.
  void init() {
    QSettings().remove(QStringLiteral("pdf"));  // every test starts from the defaults
  }
  void cleanup() {
    // PATH comes back first, because a failing QVERIFY2 returns at once and would leave the next
    // test without pLaTeX.
    qputenv("PATH", platexPath);
    // `w` is null when a test was skipped before its first Restart(), hence the check.
    if (w) QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testWithoutPlatexTheProgramDrawsAndSaysWhy() {
    // PATH is emptied before the window is built, so that the window starts up with pLaTeX out of
    // reach.
    HidePlatex();
    Restart();
    TypesettingBar& bar = *w->controls.typesettingBar;
    QComboBox* route = bar.pdfRouteBox;
    QVERIFY(route->isVisible() && route->isEnabled());
    QCOMPARE(route->currentText(), DrawnItem);
    QCOMPARE(bar.RouteAtHand(), TypesettingBar::Route::Drawn);
    QVERIFY(bar.typesetter == bar.drawnMaker);
    QVERIFY(!ItemEnabled(route, 0) && ItemEnabled(route, 1));
    QCOMPARE(route->itemText(0), PlatexItem);
    // Why pLaTeX is unavailable, on the choice and on its item.
    QCOMPARE(route->toolTip(), Typesetter::NotFoundText());
    QCOMPARE(route->itemData(0, Qt::ToolTipRole).toString(), Typesetter::NotFoundText());
#ifdef Q_OS_WIN
    QVERIFY(route->toolTip().contains(QStringLiteral("TeX Live for Windows")));
#else
    QVERIFY(route->toolTip().contains(QStringLiteral("texlive-lang-japanese")));
#endif
    QVERIFY(!route->toolTip().contains(Text(u8"PDF は作れません")));  // it can: drawn
    // "PDF も作る" is there for the drawing, ticked as it was kept.
    QVERIFY(bar.makePdfBox->isEnabled() && bar.makePdfBox->isChecked());
    QVERIFY2(!bar.makePdfBox->toolTip().contains(QStringLiteral("pLaTeX")), qPrintable(bar.makePdfBox->toolTip()));

    // The disabled item cannot be chosen from the keyboard either.
    w->PressKey(route, Qt::Key_Up);
    // From index 1, Up would lead to index 0 and Home to the first item. Both must stay on drawing
    // because index 0 is disabled.
    w->PressKey(route, Qt::Key_Home);
    QCOMPARE(route->currentText(), DrawnItem);
    // Falling back to drawing is not a choice and must not be stored. If it were, drawing would
    // remain selected after pLaTeX is installed.
    QVERIFY(!QSettings().contains(QStringLiteral("pdf/route")));
  }

  void testWithPlatexTheDefaultStaysPlatex() {
    if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed");
    Restart();
    TypesettingBar& bar = *w->controls.typesettingBar;
    QCOMPARE(bar.pdfRouteBox->currentText(), PlatexItem);
    QVERIFY(bar.typesetter == bar.platexMaker);
    QVERIFY(ItemEnabled(bar.pdfRouteBox, 0) && ItemEnabled(bar.pdfRouteBox, 1));
    QVERIFY(bar.pdfRouteBox->toolTip() != Typesetter::NotFoundText());
    QCOMPARE(bar.makePdfBox->toolTip(), Text(u8"保存した LaTeX ファイルから、pLaTeX で PDF も作る"));
  }

  void testTheChoiceIsKeptAcrossARestart() {
    if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed");
    Restart();
    // Down moves from index 0 to index 1. Going through the keyboard makes this a choice by the
    // user, which is what gets stored.
    w->PressKey(w->controls.typesettingBar->pdfRouteBox, Qt::Key_Down);  // the teacher chooses drawing
    QCOMPARE(w->controls.typesettingBar->pdfRouteBox->currentText(), DrawnItem);
    QVERIFY(w->controls.typesettingBar->typesetter == w->controls.typesettingBar->drawnMaker);
    QVERIFY(!w->controls.typesettingBar->makePdfBox->toolTip().contains(QStringLiteral("pLaTeX")));

    Restart();  // drawing is kept, though pLaTeX is there
    QCOMPARE(w->controls.typesettingBar->pdfRouteBox->currentText(), DrawnItem);
    QVERIFY(w->controls.typesettingBar->typesetter == w->controls.typesettingBar->drawnMaker);

    // Without pLaTeX for a while: pLaTeX chosen before comes back with it.
    w->PressKey(w->controls.typesettingBar->pdfRouteBox, Qt::Key_Up);
    QCOMPARE(w->controls.typesettingBar->pdfRouteBox->currentText(), PlatexItem);
    // The stored choice is pLaTeX at this point. The next start shows drawing without overwriting
    // it, so the start after PATH is restored shows pLaTeX again.
    HidePlatex();
    Restart();
    QCOMPARE(w->controls.typesettingBar->pdfRouteBox->currentText(), DrawnItem);
    qputenv("PATH", platexPath);
    Restart();
    QCOMPARE(w->controls.typesettingBar->pdfRouteBox->currentText(), PlatexItem);
    QVERIFY(w->controls.typesettingBar->typesetter == w->controls.typesettingBar->platexMaker);
  }

  void testDocumentsGoToTheMakerChosenWithoutABusyBarForADrawnRun() {
    if (!Typesetter::Available()) QSKIP("platex or dvipdfmx is not installed");
    Restart();
    TypesettingBar& bar = *w->controls.typesettingBar;
    w->PressKey(bar.pdfRouteBox, Qt::Key_Down);
    // The counters and spies are attached before the save button is pressed. Attached later, they
    // could miss a brief show or an early signal and the zero counts would prove nothing.
    ShowCounter progressShown(bar.typesettingProgress), cancelShown(bar.cancelTypesettingButton);
    QSignalSpy drawnRuns(bar.drawnMaker, &PdfMaker::Finished);
    QSignalSpy typesetStarts(bar.platexMaker, &PdfMaker::DocumentStarted);
    NumberedClassOfTwo();
    TempFolder folder;
    w->SwitchToPage(1);
    w->platform->saveAnswers = {folder / "SekiBan.tex"};
    w->Press(w->controls.saveSeatNumbersButton);
    // The run ends through a signal, so the test keeps the event loop going until it arrives, for
    // at most 60 seconds.
    QTRY_COMPARE_WITH_TIMEOUT(drawnRuns.count(), 1, 60000);
    MainWindowHarness::Settle();
    QCOMPARE(typesetStarts.count(), 0);
    // One answer in the save dialog yields two documents: the file named there and KujiHiki.tex in
    // the same folder.
    QVERIFY(FileExists(folder / "SekiBan.tex") && FileExists(folder / "KujiHiki.tex"));
    QCOMPARE(progressShown.shown, 0);
    QCOMPARE(cancelShown.shown, 0);
    QVERIFY(!bar.typesettingProgress->isVisible());
    QVERIFY2(!bar.currentMessage().contains(Text(u8"中止")), qPrintable(bar.currentMessage()));  // nothing was stopped
    w->platform->messages.clear();
  }

  void testTheChoiceIsDrawnWhole() {
    Restart();
    TypesettingBar& bar = *w->controls.typesettingBar;
    QComboBox* route = bar.pdfRouteBox;
    QCOMPARE(JoinedText(TextsDrawnBy(bar.pdfRouteLabel)), Text(u8"PDF の作り方"));
    QCOMPARE(JoinedText(TextsDrawnBy(bar.makePdfBox)), Text(u8"PDF も作る"));
    for (int index : {0, 1}) {
      // setCurrentIndex() also selects a disabled item, which the keyboard would skip, so both
      // captions are checked even where pLaTeX is missing.
      route->setCurrentIndex(index);
      const std::vector<DrawnText> drawn = TextsDrawnBy(route);
      QCOMPARE(JoinedText(drawn), route->itemText(index));
      for (const DrawnText& text : drawn) {
        // Half a pixel is taken off each side to allow for soft glyph edges: ink from 10 to 20 is
        // tested as 10.5 to 19.5. It must lie inside both the box and the clip in force when the
        // text was drawn.
        const QRectF ink = text.inkBox.adjusted(0.5, 0.5, -0.5, -0.5);
        QVERIFY2(QRectF(route->rect()).contains(ink) && text.clip.contains(ink),
                 qPrintable(text.text + QStringLiteral(" outside the box")));
      }
    }
    // Beside "PDF も作る", within the strip.
    const QRect boxAt = bar.makePdfBox->geometry(), routeAt = route->geometry(), labelAt = bar.pdfRouteLabel->geometry();
    // QRect::right() is left + width - 1, so a box at 0 that is 80 wide ends at 79, and a label
    // starting at 80 passes. Equal values would mean a shared pixel column.
    QVERIFY(boxAt.right() < labelAt.left() && labelAt.right() < routeAt.left());
    QVERIFY(bar.rect().contains(routeAt));
  }

 private:
  void HidePlatex() { qputenv("PATH", QDir(scratch.path()).filePath(QStringLiteral("empty")).toUtf8()); }
  void Restart() {
    // The old window is destroyed before the new one is built; assignment alone would have both
    // alive for a moment. References taken from `w` earlier dangle after this call, so a test that
    // restarts midway must read `w->controls` again.
    w.reset();
    w = std::make_unique<MainWindowHarness>();
  }
  void NumberedClassOfTwo() {
    // The class is written straight into the state: two desks side by side holding numbers 1 and
    // 2. ShowAll() then has the window show what was set behind its back.
    AppState& s = *w->state;
    s.title = Cp932Literal(u8"１年２組");
    s.columns = 2, s.rows = 1, s.totalDesks = 2;
    s.seatGrid.Resize(2, 1);
    s.seatGrid.Set(0, 0, "1");
    s.seatGrid.Set(1, 0, "2");
    w->window->ShowAll();
  }

  // Holds "tmp" for temporary files and "empty", the folder without programs that HidePlatex()
  // uses as PATH. It is deleted together with the test object.
  QTemporaryDir scratch;
  QByteArray platexPath;
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestPdfRoute)
#include "test_pdf_route.moc"
