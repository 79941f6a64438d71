// The main window as a whole: its state right after start-up, the enabling
// of menu items and buttons as the commands run, accessible names, errors
// that escape a command.

#include <QAbstractButton>
#include <QCheckBox>
#include <QHelpEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QRadioButton>

#include "DrawnText.h"
#include "MainWindowHarness.h"
#include "ui/Messages.h"
#include "support/Files.h"
#include "ui/dialogs/DuplicateListWindow.h"
#include "ui/dialogs/ManualWindow.h"

using namespace kumoza;
using namespace kumoza::test;

// Headers, corner buttons, scroll arrows and the menu bar's overflow button
// belong to the control around them, which carries the name.
static bool PartOfAControl(QWidget* widget) {
  // The walk starts at the parent, so a table, tab bar or menu bar is not part of itself and still
  // has to carry a name. It climbs to the top, since a header's inner widgets can lie several
  // levels below the table.
  for (QWidget* around = widget->parentWidget(); around; around = around->parentWidget()) {
    if (qobject_cast<QAbstractItemView*>(around) || qobject_cast<QTabBar*>(around) || qobject_cast<QMenuBar*>(around))
      return true;
  }
  return false;
}

// Qt Test runs initTestCase() once, then init() and cleanup() around each test slot, so a test
// starts with a harness of its own and may change state and settings of the window freely.
class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() { w = std::make_unique<MainWindowHarness>(); }
  void cleanup() {
    // The check has to come before the reset, because the platform and its list of unexpected
    // calls go with the harness.
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  // The strip at the foot shows a message whole where it has room before the
  // PDF controls; a longer one is cut there with an ellipsis, the whole
  // message in the strip's tooltip.
  void testTheStripShowsItsMessageWholeOrEndsItInAnEllipsisWithTheWholeAsTooltip() {
    TypesettingBar* bar = w->controls.typesettingBar;
    // The flag depends on the width the strip has in this window: a change to the window's size or
    // to the wording of a message can move a case from one side to the other.
    const struct {
      QString message;
      bool cut;  // at the window's own size
    } cases[] = {
        {messages::ClassListLoaded(35), true},
        {messages::SeatNumbersChecked(35), true},
        {Q(u8"保存しました"), false},
    };
    for (const auto& c : cases) {
      bar->showMessage(c.message);
      MainWindowHarness::Settle();
      // The test reads what the strip paints, not what it was told to show, so the shortening is
      // visible here.
      const std::vector<DrawnText> drawn = TextsDrawnBy(bar);
      const QString shown = JoinedText(drawn);
      // A null rectangle adds nothing to a union, so after the loop this is exactly the area
      // covered by the drawn parts.
      QRectF ink;
      for (const DrawnText& part : drawn) ink |= part.inkBox;
      if (c.cut) {
        QVERIFY2(shown.endsWith(QChar(0x2026)), qPrintable(shown));
        // Without its last character, the ellipsis, the shown text must be the beginning of the
        // message. The length check rules out a strip cut to almost nothing: the shortest text
        // accepted is five characters of the message and the ellipsis.
        QVERIFY2(shown.size() > 5 && c.message.startsWith(shown.chopped(1)), qPrintable(shown));
      } else {
        QCOMPARE(shown, c.message);
      }
      // Nothing of it under the PDF controls or off the strip.
      QVERIFY2(ink.left() >= 0 && ink.right() <= bar->makePdfBox->x(),
               qPrintable(QStringLiteral("%1 ends at %2, the PDF controls begin at %3")
                              .arg(shown).arg(ink.right()).arg(bar->makePdfBox->x())));
      // The pointer resting on the message shows it whole.
      QToolTip::hideText();
      const QPoint at(static_cast<int>(ink.center().x()), bar->height() / 2);
      QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
      // sendEvent() delivers the event before it returns, so the tooltip can be checked on the
      // next line. The position is the middle of the drawn text, not of the strip, because the PDF
      // controls take up the right end.
      QApplication::sendEvent(bar, &help);
      QVERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), c.message);
    }
    QToolTip::hideText();
    bar->clearMessage();
    QVERIFY(bar->toolTip().isEmpty());
  }

  void testAtStartEveryCommandFlagIsOffAndTheSettingsPageIsShown() {
    const Controls& f = w->controls;
    QCOMPARE(f.window->windowTitle(), Q(u8"座席表作成"));
    QCOMPARE(f.pages->currentWidget(), f.settingsPage);
    QVERIFY(f.openRosterAction->isEnabled());
    QVERIFY(f.quitAction->isEnabled());
    QVERIFY(f.manualAction->isEnabled());
    QVERIFY(f.aboutAction->isEnabled());
    for (QAction* off : {f.showRosterAction, f.assembleChartAction, f.outputChartAction}) QVERIFY2(!off->isEnabled(), qPrintable(off->text()));
    // The casts give push buttons and radio buttons the one element type that the braced list
    // needs.
    for (QAbstractButton* off : {static_cast<QAbstractButton*>(f.checkSeatNumbersButton), static_cast<QAbstractButton*>(f.showDuplicatesButton),
                                 static_cast<QAbstractButton*>(f.saveNumberNamesButton), static_cast<QAbstractButton*>(f.pasteButton),
                                 static_cast<QAbstractButton*>(f.withoutRubyRadio),
                                 static_cast<QAbstractButton*>(f.withRubyRadio)}) {
      QVERIFY2(!off->isEnabled(), qPrintable(off->text()));
    }
    for (QPushButton* on : {f.clearSeatGridButton, f.clearEntryListButton, f.numberSeatsButton, f.loadSeatNumbersButton, f.loadNumberNamesButton, f.saveSeatNumbersButton}) {
      QVERIFY2(on->isEnabled(), qPrintable(on->text()));
    }
    // No readings known yet: the buttons show the chart without ruby and
    // cannot be changed; the choice "ルビ付き" waits for a roster with readings.
    QVERIFY(f.withoutRubyRadio->isChecked());
    // The stored choice and the checked button differ here on purpose. The stored one is kept for
    // a later roster, while ChartRubyMode() tells how the chart is really written.
    QCOMPARE(w->state->rubyMode, RubyMode::WithRuby);
    QVERIFY(f.fullNameRadio->isChecked());  // "姓　名"
    QCOMPARE(f.titleEdit->text(), Q(u8"１年１組　座席表（５月１日～）"));
    QCOMPARE(f.columnsEdit->text(), QString("5"));
    QCOMPARE(f.rowsEdit->text(), QString("7"));
    QCOMPARE(f.totalDesksEdit->text(), QString("35"));
    QVERIFY(!f.bannerReadingLabel->isVisible());

    QHeaderView* header = f.entryListView->horizontalHeader();
    QCOMPARE(f.entryListModel->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), Q(u8"番"));
    QCOMPARE(f.entryListModel->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), Q(u8"席"));
    QCOMPARE(f.entryListModel->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), Q(u8"　名　　前　"));
    QCOMPARE(header->sectionSize(0), 18);
    QCOMPARE(header->sectionSize(1), 22);
    QCOMPARE(header->sectionSize(2), 80);
    QCOMPARE(f.entryListModel->rowCount(), 1);  // one empty row under the header
    QCOMPARE(w->DeskPanelColour(), QColor(0, 0, 255));
    QVERIFY(f.duplicateListWindow && !f.duplicateListWindow->isVisible());
  }

  void testThePlacementPageAndTheSmallWindowsAreBuiltWhenFirstNeeded() {
    // The old harness is destroyed first; assigning the new one directly would build it while the
    // old window still exists.
    w.reset();
    // With false as the second argument the harness leaves the window as it starts. Reach() at the
    // end of this test does the rest, and until then the controls have to be looked up with
    // findChild().
    w = std::make_unique<MainWindowHarness>(MainWindowHarness::Settings::Fresh, false);
    MainWindow* window = w->window.get();
    QVERIFY(w->exposed);
    // At start only the settings page has its controls.
    QVERIFY(window->findChild<QLineEdit*>(QStringLiteral("titleEdit")));
    QVERIFY(!window->findChild<SeatGridView*>());
    QVERIFY(!window->findChild<EntryListView*>());
    QVERIFY(!window->findChild<DuplicateListWindow*>());
    QVERIFY(!window->findChild<ManualWindow*>());
    QVERIFY(!window->findChild<AboutWindow*>());

    // What happened before the page was built shows on it when it is.
    w->state->seatGrid.Set(1, 2, "17");
    w->state->canCheck = true;
    w->state->seatCurrentColumn = 40;  // out of the grid: held inside it
    w->state->entryCurrentRow = 99;
    window->ShowAll();
    // The positions are checked before the tab is clicked: they must be brought into range even
    // though the page has not been opened. In a grid of five columns, 40 becomes 4.
    QCOMPARE(w->state->seatCurrentColumn, w->state->seatGrid.columns - 1);
    QCOMPARE(w->state->entryCurrentRow, 1);
    QTabBar* tabs = window->findChild<QTabWidget*>(QStringLiteral("pages"))->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QApplication::processEvents();
    auto* grid = window->findChild<SeatGridView*>(QStringLiteral("seatGridView"));
    QVERIFY(grid && grid->isVisible());
    QCOMPARE(grid->model()->index(2, 1).data().toString(), QStringLiteral("17"));
    auto* check = window->findChild<QPushButton*>(QStringLiteral("checkSeatNumbersButton"));
    QVERIFY(check && check->isVisible() && check->isEnabled());
    // Tab goes on from the settings page's last control into the placement page.
    auto* lastSetting = window->findChild<QRadioButton*>(QStringLiteral("withoutRubyRadio"));
    // The cast gives both sides of the comparison the same pointer type.
    QCOMPARE(lastSetting->nextInFocusChain(), static_cast<QWidget*>(grid));

    // The manual opens although it was never built before.
    bool manualShown = false;
    // The timer has to be set before the command is triggered. The manual is modal and runs its
    // own event loop inside trigger(), where the timer fires, looks at the window and closes it.
    // Without the click trigger() would not return.
    QTimer::singleShot(0, [&manualShown] {
      auto* manual = qobject_cast<ManualWindow*>(QApplication::activeModalWidget());
      manualShown = manual && manual->textView->toPlainText().size() > 100;
      if (manual) QTest::mouseClick(manual->backButton, Qt::LeftButton);
    });
    window->findChild<QAction*>(QStringLiteral("manualAction"))->trigger();
    QVERIFY(manualShown);
    QVERIFY(window->findChild<ManualWindow*>());
    QVERIFY(!window->findChild<AboutWindow*>());
    w->Reach();  // the helpers of the other tests reach every control
    QVERIFY(w->controls.aboutWindow && w->controls.duplicateListWindow);
  }

  void testOpeningAndShowingTheRosterEnableTheirCommands() {
    TempFolder folder;
    // The line beginning with % holds the headings and those with $ the students, so the list
    // shows two rows further down.
    WriteFile(folder / "class.csv", SjisDocument(u8"%,番,姓名,姓,名,せい,めい\n"
                                                 u8"$,1,山田　太郎,山田,太郎,やまだ,たろう\n"
                                                 u8"$,2,佐藤　花子,佐藤,花子,さとう,はなこ\n"));
    // The answer must be waiting before the command runs, as the command asks for the file while
    // it is being carried out.
    w->platform->openAnswers.push_back(folder / "class.csv");
    w->Choose(w->controls.openRosterAction);
    const Controls& f = w->controls;
    QVERIFY(f.showRosterAction->isEnabled());
    QVERIFY(f.outputChartAction->isEnabled());
    QVERIFY(f.withoutRubyRadio->isEnabled());  // the first student has a reading
    // Opening the roster is not enough for checking the numbers; that button waits until the
    // roster has been shown, which is the next step.
    QVERIFY(!f.checkSeatNumbersButton->isEnabled());

    w->Choose(f.showRosterAction);
    QVERIFY(f.checkSeatNumbersButton->isEnabled());
    QVERIFY(f.pasteButton->isEnabled());
    QCOMPARE(f.entryListModel->rowCount(), 2);
    QCOMPARE(f.entryListModel->index(1, 2).data().toString(), Q(u8"佐藤　花子"));

    w->SwitchToPage(1);
    w->Press(f.clearSeatGridButton);  // the seat grid's "クリア"
    // Clearing the seats takes back the output of the chart, but the roster stays loaded and can
    // be shown again.
    QVERIFY(!f.outputChartAction->isEnabled());
    QVERIFY(!f.assembleChartAction->isEnabled());
    QVERIFY(f.showRosterAction->isEnabled());
  }

  void testARosterWithoutReadingsDisablesTheRubyChoice() {
    TempFolder folder;
    WriteFile(folder / "plain.csv", SjisDocument(u8"$,1,山田　太郎,山田,太郎\n"));
    // The ruby choice is off at start, so it is switched on by hand first. Otherwise the checks
    // below would pass even if opening the roster changed nothing.
    w->state->canChooseRuby = true;
    w->window->ShowAll();
    w->platform->openAnswers.push_back(folder / "plain.csv");
    w->Choose(w->controls.openRosterAction);
    QVERIFY(!w->controls.withoutRubyRadio->isEnabled());
    QVERIFY(!w->controls.withRubyRadio->isEnabled());
    QVERIFY(w->controls.withoutRubyRadio->isChecked());  // the chart is written without readings
    QCOMPARE(w->state->ChartRubyMode(), RubyMode::WithoutRuby);
  }

  void testNumberingFillsTheShownGrid() {
    w->SwitchToPage(1);
    w->Press(w->controls.numberSeatsButton);
    QStringList shown;
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 7; ++r) shown << w->ShownDesk(c, r);
    QCOMPARE(shown.size(), 35);
    // The list compares whole texts, so "1" is not found in "11". With 35 desks and 35 different
    // numbers found, each number stands on exactly one desk and no desk is empty.
    for (int n = 1; n <= 35; ++n) QVERIFY2(shown.contains(QString::number(n)), qPrintable(QString::number(n)));
  }

  void testAnErrorThatEscapesACommandIsToldAndTheProgramGoesOn() {
    w->platform->throwOnOpen = true;
    w->Choose(w->controls.openRosterAction);
    // Exactly one message: the error is neither swallowed nor told twice.
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(w->platform->messages[0]).contains("the disk went away"));
    QVERIFY(w->window->isVisible());
    w->SwitchToPage(1);
    w->Press(w->controls.numberSeatsButton);  // the window still works
    QVERIFY(!w->Desk(0, 0).empty());
  }

  void testQuitClosesTheWindowAndReleasesTheLock() {
    QVERIFY(w->state->instanceLockHandle >= 0);
    w->Choose(w->controls.quitAction);
    QVERIFY(!w->window->isVisible());
    // The handle is 0 or more while the lock is held and -1 once it is given back. The state can
    // still be read here because the harness outlives the closed window.
    QCOMPARE(w->state->instanceLockHandle, -1);
    QVERIFY(w->platform->messages.empty());  // nothing asked, nothing said
  }

  void testTheDuplicateWindowShowsTheReportAndIsLeftWithItsButton() {
    w->state->duplicateReport = {Cp932Literal(u8"重複座席番号"), "3", "7"};
    w->state->canShowDuplicates = true;
    // The flag set in the state reaches the button through ShowAll(); without it the button would
    // still be disabled when pressed.
    w->window->ShowAll();
    w->SwitchToPage(1);
    bool shown = false;
    QString memo;
    // Set before the press for the same reason as with the manual: the press returns only when the
    // modal window is left. The captured locals are still alive then.
    QTimer::singleShot(0, w->window.get(), [&] {
      DuplicateListWindow* window = w->controls.duplicateListWindow;
      shown = window->isVisible() && window->isModal();
      memo = window->reportText->toPlainText();
      QTest::mouseClick(window->backButton, Qt::LeftButton);  // "戻る"
    });
    w->Press(w->controls.showDuplicatesButton);
    QVERIFY(shown);
    QCOMPARE(memo, Q(u8"重複座席番号\n3\n7"));
    QVERIFY(!w->controls.duplicateListWindow->isVisible());
    QCOMPARE(w->controls.duplicateListWindow->windowTitle(), Q(u8"エラー表示"));
  }

  void testEveryControlHasAnAccessibleNameAndItsHintAsDescription() {
    // The gaps are collected and reported together, so one run names every control that needs
    // work.
    QStringList nameless, hintless;
    QList<QWidget*> controls;
    // The search goes through all levels and also finds widgets that Qt creates inside its own
    // controls. These are skipped below with PartOfAControl().
    for (QWidget* widget : w->window->findChildren<QWidget*>()) {
      if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
          qobject_cast<QAbstractItemView*>(widget) || qobject_cast<UpDown*>(widget)) {
        controls << widget;
      }
    }
    // Guards against an empty search, with which the loop below would pass without checking
    // anything. The count includes the inner parts that are skipped later.
    QVERIFY(controls.size() > 40);
    for (QWidget* control : controls) {
      if (PartOfAControl(control)) continue;
      if (control->accessibleName().isEmpty()) nameless << control->metaObject()->className() + QString(" ") + control->objectName();
      // A control without a tooltip needs no description; one with a tooltip must repeat it word
      // for word, so that a screen reader gives the same hint.
      if (!control->toolTip().isEmpty() && control->accessibleDescription() != control->toolTip())
        hintless << control->accessibleName();
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
    QVERIFY2(hintless.isEmpty(), qPrintable(hintless.join(", ")));
    QCOMPARE(w->controls.columnsEdit->accessibleName(), Q(u8"列　数"));
    QCOMPARE(w->controls.saveSeatNumbersButton->accessibleDescription(), Q(u8"座席番号表を保存しておく"));
  }

 private:
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
