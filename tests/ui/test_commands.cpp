// The commands of the placement page and the menus, run through the window:
// which menu items and buttons they make available, names moved with the
// mouse, the duplicate window, the help windows, the mascot.

#include <QDialog>
#include <QStatusBar>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolTip>

#include "MainWindowHarness.h"
#include "support/Files.h"
#include "ui/controls/Mascot.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/DuplicateListWindow.h"
#include "ui/dialogs/ManualWindow.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

const std::u8string_view kRoster = u8"%,番,姓名,姓,名,せい,めい\n"
                                   u8"$,1,山田　太郎,山田,太郎,やまだ,たろう\n"
                                   u8"$,2,佐藤　花子,佐藤,花子,さとう,はなこ\n"
                                   u8"$,3,鈴木　一郎,鈴木,一郎,すずき,いちろう\n";

// Answers the next modal window with a click on one of its buttons.
template <typename Window>
void CloseNextModalWith(QPushButton* Window::*button, bool* shown) {
  QTimer::singleShot(0, [button, shown] {
    auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
    *shown = window != nullptr;
    if (window) QTest::mouseClick(window->*button, Qt::LeftButton);
  });
}

}  // namespace

class TestCommands : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() {
    w = std::make_unique<MainWindowHarness>();
    WriteFile(folder / "class.csv", SjisDocument(kRoster));
  }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testMenuItemsAndButtonsBecomeAvailableAsTheWorkGoesOn() {
    const Controls& f = w->controls;
    auto available = [&] {
      return QList<bool>{f.showRosterAction->isEnabled(),   f.assembleChartAction->isEnabled(),  f.outputChartAction->isEnabled(),
                         f.checkSeatNumbersButton->isEnabled(), f.showDuplicatesButton->isEnabled(), f.saveNumberNamesButton->isEnabled(),
                         f.pasteButton->isEnabled(), f.withoutRubyRadio->isEnabled()};
    };
    using L = QList<bool>;  //  DLoad  Zaseki OutPut check  dups   save   paste  ruby

    w->platform->openAnswers.push_back(folder / "class.csv");
    w->Choose(f.openRosterAction);
    QCOMPARE(available(), (L{true, false, true, false, false, false, false, true}));

    w->Choose(f.showRosterAction);  // a list partly filled can be saved
    QCOMPARE(available(), (L{true, false, true, true, false, true, true, true}));

    w->SwitchToPage(1);
    w->TypeIntoEntry(1, 1, "3");
    w->Press(f.checkSeatNumbersButton);  // two students without a number
    QCOMPARE(w->platform->messages.back(), Utf8(u8"座席番号が全部埋まっていません\n出席番号 2、3"));
    QCOMPARE(available(), (L{true, false, true, true, false, true, true, true}));

    w->TypeIntoEntry(1, 2, "3");
    w->TypeIntoEntry(1, 3, "9");
    w->Press(f.checkSeatNumbersButton);
    QCOMPARE(w->platform->messages.back(), Utf8(u8"座席番号に重複あり\n出席番号 1、2"));
    QCOMPARE(available(), (L{true, false, true, true, true, true, true, true}));

    w->TypeIntoEntry(1, 2, "1");
    w->Press(f.checkSeatNumbersButton);  // passes, and says so at the foot of the window, whole
    QCOMPARE(available(), (L{true, true, true, true, false, true, true, true}));
    const QString passed = f.window->statusBar()->currentMessage();
    QCOMPARE(passed, Q(u8"座席番号チェック OK（3 人、空き・重複なし）。座席表作成ができます。"));
    QVERIFY(f.window->statusBar()->fontMetrics().horizontalAdvance(passed) < f.window->statusBar()->width() - 150);

    w->Press(f.clearSeatGridButton);  // the seat grid's "クリア"
    QCOMPARE(available(), (L{true, false, false, true, false, true, true, true}));

    w->Press(f.checkSeatNumbersButton);
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    w->Press(f.saveNumberNamesButton);  // "保存"
    QVERIFY(FileExists(folder / "BanName.csv"));

    w->Press(f.clearEntryListButton);  // the entry list's "クリア"
    QCOMPARE(available(), (L{true, false, false, false, false, false, false, true}));
    QCOMPARE(f.entryListModel->rowCount(), 1);

    w->platform->openAnswers.push_back(folder / "BanName.csv");
    w->Press(f.loadNumberNamesButton);  // "読込": checked and saved again as after showing the roster
    QCOMPARE(available(), (L{true, true, false, true, false, true, true, true}));
    QCOMPARE(f.entryListModel->rowCount(), 3);
    QCOMPARE(f.entryListModel->index(2, 1).data().toString(), QString("9"));

    w->TypeIntoEntry(2, 1, "");  // a name removed
    w->Press(f.saveNumberNamesButton);  // told; the button stays for the corrected list
    QCOMPARE(w->platform->messages.back(), Utf8(u8"空白セルあり\n1 行目の名前"));
    QVERIFY(f.saveNumberNamesButton->isEnabled());
  }

  void testNamesMoveWithCtrlClickAndClickWhileTheTeachersDeskBlinks() {
    LoadCheckedClass();
    const Controls& f = w->controls;
    w->Choose(f.assembleChartAction);
    QCOMPARE(w->ShownDesk(2, 0), Q(u8"山田　太郎"));  // seat 3 is the third desk of row 0
    QCOMPARE(w->state->OccupantAt(2, 0), 0);

    w->ClickDesk(2, 0, Qt::ControlModifier);  // cut
    QCOMPARE(w->ShownDesk(2, 0), QString());
    QCOMPARE(w->state->OccupantAt(2, 0), NoStudent);
    w->MoveMouseOver(f.seatGridView->viewport(), w->DeskCentre(1, 1));
    QCOMPARE(w->DeskPanelColour(), QColor(255, 0, 0));  // names wait
    f.placement->BlinkTeacherDesk();
    const QColor first = w->DeskPanelColour();
    f.placement->BlinkTeacherDesk();
    const QColor second = w->DeskPanelColour();
    QVERIFY(first != second);
    QVERIFY(first == QColor(255, 0, 0) || first == QColor(0, 0, 128));
    QVERIFY(second == QColor(255, 0, 0) || second == QColor(0, 0, 128));

    w->ClickDesk(4, 6);  // desk 35 is no one's: it shows its number, so nothing is pasted
    QCOMPARE(w->ShownDesk(4, 6), QString("35"));
    w->PressKey(f.seatGridView, Qt::Key_Delete);
    w->ClickDesk(4, 6);  // now empty: the name comes here
    QCOMPARE(w->ShownDesk(4, 6), Q(u8"山田　太郎"));
    QCOMPARE(w->state->OccupantAt(4, 6), 0);
    QVERIFY(w->state->moveQueue.empty());

    const QColor kept = w->DeskPanelColour();  // keeps its colour until the mouse moves over a grid
    f.placement->BlinkTeacherDesk();
    QCOMPARE(w->DeskPanelColour(), kept);
    w->MoveMouseOver(f.entryListView->viewport(), {20, 20});
    QCOMPARE(w->DeskPanelColour(), QColor(0, 0, 255));
  }

  void testMoreStudentsThanDesksIsToldWhenShownAndWhenNumbered() {
    std::u8string roster = u8"%,番,姓名,姓,名,せい,めい\n";
    for (int i = 1; i <= 36; ++i) {
      const std::string n = std::to_string(i);
      roster += u8"$," + std::u8string(n.begin(), n.end()) + u8",生徒　" + std::u8string(n.begin(), n.end()) +
                u8",生徒,一,せいと,いち\n";
    }
    WriteFile(folder / "class36.csv", SjisDocument(roster));
    const Controls& f = w->controls;
    const std::string told = Utf8(u8"生徒 36 人に机 35 個：机が 1 個足りません。「初期設定」で列数か行数を増やしてください。");
    w->platform->openAnswers.push_back(folder / "class36.csv");
    w->Choose(f.openRosterAction);
    w->Choose(f.showRosterAction);
    QCOMPARE(w->platform->messages, std::vector<std::string>{told});
    QCOMPARE(f.entryListModel->rowCount(), 36);  // shown all the same

    w->SwitchToPage(1);
    w->Press(f.numberSeatsButton);
    QCOMPARE(w->platform->messages, (std::vector<std::string>{told, told}));
    QCOMPARE(w->ShownDesk(4, 6).isEmpty(), false);  // numbered all the same

    // One more column: 42 desks, nothing to tell.
    w->SwitchToPage(0);
    w->ClickArrow(f.columnsUpDown, true);
    w->SwitchToPage(1);
    w->Press(f.clearSeatGridButton);
    w->Press(f.numberSeatsButton);
    w->SwitchToPage(0);
    w->Choose(f.showRosterAction);
    QCOMPARE(w->platform->messages.size(), std::size_t{2});
  }

  void testADeskTellsWhoSitsThereByAttendanceNumberAndFullName() {
    // Two students of the same name, and the desks showing surnames only.
    WriteFile(folder / "class.csv", SjisDocument(u8"$,1,山田　太郎,山田,太郎,やまだ,たろう\n"
                                                 u8"$,2,佐藤　花子,佐藤,花子,さとう,はなこ\n"
                                                 u8"$,3,山田　太郎,山田,太郎,やまだ,たろう\n"));
    QTest::mouseClick(w->controls.surnameOnlyRadio, Qt::LeftButton);
    LoadCheckedClass();  // seats 3, 1, 9
    const Controls& f = w->controls;
    w->Choose(f.assembleChartAction);
    QCOMPARE(w->ShownDesk(2, 0), Q(u8"山田"));
    QCOMPARE(w->ShownDesk(3, 1), Q(u8"山田"));
    const auto hover = [&](int column, int row) {
      QToolTip::hideText();
      QWidget* viewport = f.seatGridView->viewport();
      const QPoint at = w->DeskCentre(column, row);
      QHelpEvent help(QEvent::ToolTip, at, viewport->mapToGlobal(at));
      QApplication::sendEvent(viewport, &help);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    QCOMPARE(hover(2, 0), Q(u8"1番　山田　太郎"));
    QCOMPARE(hover(0, 0), Q(u8"2番　佐藤　花子"));
    QCOMPARE(hover(3, 1), Q(u8"3番　山田　太郎"));
    // A desk without a student shows the grid's own hint.
    QCOMPARE(hover(4, 6), Q(u8"[左クリック] => 氏名挿入、[CTRL]＋[左クリック] => 氏名切り取り"));
    // A name moved away takes its student along.
    w->ClickDesk(2, 0, Qt::ControlModifier);
    w->ClickDesk(4, 6);  // shows 35: nothing is pasted yet
    w->PressKey(f.seatGridView, Qt::Key_Delete);
    w->ClickDesk(4, 6);
    QCOMPARE(hover(4, 6), Q(u8"1番　山田　太郎"));
    QCOMPARE(hover(2, 0), Q(u8"[左クリック] => 氏名挿入、[CTRL]＋[左クリック] => 氏名切り取り"));
    QToolTip::hideText();
  }

  void testTheDuplicateWindowClearButtonEmptiesTheReport() {
    w->state->duplicateReport = {Cp932Literal(u8"重複座席番号"), "5", "5"};
    w->state->canShowDuplicates = true;
    w->window->ShowAll();
    w->SwitchToPage(1);
    QString memoBefore;
    QTimer::singleShot(0, [&] {
      DuplicateListWindow* window = w->controls.duplicateListWindow;
      memoBefore = window->reportText->toPlainText();
      QTest::mouseClick(window->clearButton, Qt::LeftButton);  // "クリア"
      QTest::mouseClick(window->backButton, Qt::LeftButton);  // "戻る"
    });
    w->Press(w->controls.showDuplicatesButton);
    QCOMPARE(memoBefore, Q(u8"重複座席番号\n5\n5"));
    QVERIFY(w->state->duplicateReport.empty());
    QVERIFY(w->controls.showDuplicatesButton->isEnabled());  // only a passing check takes it away
  }

  void testTheHelpMenuShowsTheManualAndTheAboutWindowModally() {
    bool manualShown = false, aboutShown = false;
    CloseNextModalWith(&ManualWindow::backButton, &manualShown);
    w->Choose(w->controls.manualAction);
    QVERIFY(manualShown);
    CloseNextModalWith(&AboutWindow::backButton, &aboutShown);
    w->Choose(w->controls.aboutAction);
    QVERIFY(aboutShown);
    QVERIFY(!w->controls.manualWindow->isVisible());
    QVERIFY(!w->controls.aboutWindow->isVisible());
  }

  void testTheMascotSitsInTheCornerAboveBothPages() {
    MascotPanel* mascot = w->controls.mascotPanel;
    QVERIFY(mascot);
    QCOMPARE(mascot->parentWidget(), w->controls.mainPanel);
    QCOMPARE(mascot->geometry(), QRect(17, 256, 36, 36));
    for (int page : {0, 1}) {
      w->SwitchToPage(page);
      QVERIFY(mascot->isVisible());
      QWidget* onTop = w->controls.mainPanel->childAt(mascot->geometry().center());  // not hidden by the page
      QVERIFY(onTop == mascot || mascot->isAncestorOf(onTop));
    }
  }

  void testACommandSeesWhatIsStillBeingTypedIntoACell() {
    LoadCheckedClass();
    w->ClickEntry(1, 1);
    w->controls.entryListView->setFocus();
    QTest::keyClick(w->controls.entryListView, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    Type(editor, "8");
    w->Choose(w->controls.showRosterAction);  // a menu command, the editor still open
    QCOMPARE(w->Entry(1, 1), std::string("8"));
    QCOMPARE(w->controls.entryListModel->index(0, 1).data().toString(), QString("8"));
  }

 private:
  // The class of three loaded, shown, numbered on a 5 × 7 grid and checked:
  // seats 3, 1 and 9.
  void LoadCheckedClass() {
    const Controls& f = w->controls;
    w->platform->openAnswers.push_back(folder / "class.csv");
    w->Choose(f.openRosterAction);
    w->Choose(f.showRosterAction);
    w->SwitchToPage(1);
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 7; ++r) w->state->seatGrid.Set(c, r, std::to_string(r * 5 + c + 1));
    f.window->ShowAll();
    w->TypeIntoEntry(1, 1, "3");
    w->TypeIntoEntry(1, 2, "1");
    w->TypeIntoEntry(1, 3, "9");
    w->Press(f.checkSeatNumbersButton);
    QVERIFY(f.assembleChartAction->isEnabled());
  }

  TempFolder folder;
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestCommands)
#include "test_commands.moc"
