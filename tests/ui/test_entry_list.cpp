// The entry list view: typing seat numbers, the Enter key of the window,
// the Delete key, texts the number-name file cannot hold.

#include <QHelpEvent>
#include <QImage>
#include <QScrollBar>
#include <QToolTip>

#include "DrawnText.h"
#include "MainWindowHarness.h"
#include "core/commands/Roster.h"

using namespace kumoza;
using namespace kumoza::test;

// Drives the entry list through the real window and checks both the cells and the application
// state behind them. Each test starts from a new harness with three students, acts through the
// harness's typing, clicking and key helpers, then reads the result from the state or from the
// painted viewport. The harness and the state count list rows from 1, the Qt model from 0, so
// student 2 is model row 1. Columns are the same in both: 0 attendance number, 1 seat number, 2
// name.
class TestEntryList : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() {
    w = std::make_unique<MainWindowHarness>();
    // Three students shown in the list.
    for (auto [number, name] : {std::pair{"1", u8"山田　太郎"}, {"2", u8"佐藤　花子"}, {"3", u8"鈴木　一郎"}}) {
      w->state->roster.push_back(Student{number, Cp932Literal(name), {}, {}, {}, {}, {}});
    }
    w->state->studentCount = 3;
    ShowRoster(*w->state);
    w->window->ShowAll();
    // The list is on the second page, which must be showing before cells are clicked or their
    // painting is read.
    w->SwitchToPage(1);
  }
  void cleanup() {
    // A test that provokes a message checks it itself; anything the harness recorded as unexpected
    // fails the test here.
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  // A name too long for its cell at the list's own column widths shows its
  // beginning and an ellipsis, inside the cell, and its tooltip holds it
  // whole; the names that fit show whole, with the list's own hint.
  void testANameTooLongForItsCellEndsInAnEllipsisAndItsTooltipHoldsItWhole() {
    const QString longName = Q(u8"勅使河原　慎之介");
    w->state->roster.push_back(Student{"4", Cp932Literal(u8"勅使河原　慎之介"), {}, {}, {}, {}, {}});
    w->state->studentCount = 4;
    ShowRoster(*w->state);
    w->window->ShowAll();
    // The cell rectangles read below depend on the finished layout.
    MainWindowHarness::Settle();
    EntryListView* list = w->controls.entryListView;
    for (const auto& [row, whole, cut] : {std::tuple{1, Q(u8"山田　太郎"), false}, std::tuple{4, longName, true}}) {
      const QRect cell = list->visualRect(w->controls.entryListModel->index(row - 1, 2));
      const CellShowing shown = ShownInCell(list->viewport(), cell);
      QVERIFY2(shown.inkInside, qPrintable(shown.text));
      if (cut) {
        // chopped(1) takes off the ellipsis, and what is left must begin the full name. A size of
        // 3 or more means at least two characters of the name survive.
        QVERIFY2(shown.text.endsWith(QChar(0x2026)) && shown.text.size() >= 3 && whole.startsWith(shown.text.chopped(1)),
                 qPrintable(shown.text));
      } else {
        QCOMPARE(shown.text, whole);
      }
      // A tooltip left from the previous row would satisfy the isVisible check without the new
      // event having done anything.
      QToolTip::hideText();
      QHelpEvent help(QEvent::ToolTip, cell.center(), list->viewport()->mapToGlobal(cell.center()));
      QApplication::sendEvent(list->viewport(), &help);
      QVERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), cut ? whole : list->toolTip());
    }
    QToolTip::hideText();
  }

  void testTypingANumberAndEnterMovesToTheNextStudent() {
    w->TypeIntoEntry(1, 1, "12");
    QCOMPARE(w->Entry(1, 1), std::string("12"));
    QCOMPARE(w->state->entryCurrentRow, 2);
    QCOMPARE(w->state->entryCurrentColumn, 1);
    QCOMPARE(w->controls.entryListView->currentIndex().row(), 1);
    // No click comes first, so the 5 reaches student 2 only if Enter really moved the view's
    // current cell, not just the row in the state.
    TypeAtCurrentCellOfList("5");
    QCOMPARE(w->Entry(1, 2), std::string("5"));
    QCOMPARE(w->state->entryCurrentRow, 3);
  }

  void testEnterOnTheLastRowLeavesTheRowWhereItIs() {
    w->ClickEntry(2, 3);
    w->PressKey(w->controls.entryListView, Qt::Key_Return);
    QCOMPARE(w->state->entryCurrentRow, 3);
    QCOMPARE(w->state->entryCurrentColumn, 2);
  }

  void testEnterTypedInTheTitleBoxStillMovesTheListRow() {
    w->ClickEntry(1, 1);
    w->SwitchToPage(0);
    w->PressKey(w->controls.titleEdit, Qt::Key_Return);
    QCOMPARE(w->state->entryCurrentRow, 2);
    w->PressKey(w->controls.titleEdit, Qt::Key_Enter);  // the keypad's Enter too
    QCOMPARE(w->state->entryCurrentRow, 3);
    // The title was never set here, so this is its starting text: both Enter keys left it
    // unchanged.
    QCOMPARE(w->state->title, Cp932Literal(u8"１年１組　座席表（５月１日～）"));
  }

  void testDeleteEmptiesTheSeatCellWhicheverColumnIsCurrent() {
    w->TypeIntoEntry(1, 2, "5");
    w->ClickEntry(2, 2);  // the name column
    w->PressKey(w->controls.entryListView, Qt::Key_Delete);
    // The current column was 2, yet column 1 is emptied; the name and the attendance number beside
    // it stay.
    QCOMPARE(w->Entry(1, 2), std::string());
    QCOMPARE(w->Entry(2, 2), Cp932Literal(u8"佐藤　花子"));
    QCOMPARE(w->Entry(0, 2), std::string("2"));
  }

  void testTheAttendanceNumbersCannotBeEditedOrMadeCurrent() {
    w->ClickEntry(1, 1);
    w->ClickEntry(0, 2);
    // The click on row 2 is ignored as a whole: the row stays at 1 as well as the column.
    QCOMPARE(w->state->entryCurrentColumn, 1);
    QCOMPARE(w->state->entryCurrentRow, 1);
    QVERIFY(!(w->controls.entryListModel->flags(w->controls.entryListModel->index(1, 0)) & Qt::ItemIsEditable));
  }

  void testACommaIsRefusedBecauseTheFileCouldNotHoldIt() {
    w->TypeIntoEntry(2, 1, Q(u8"山田,太郎"));
    // The whole typed text is dropped, not just the comma, and the old name stays.
    QCOMPARE(w->Entry(2, 1), Cp932Literal(u8"山田　太郎"));
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(w->platform->messages[0]).contains(Q(u8"カンマ")));
  }

  void testACharacterTheFilesCannotHoldIsRefusedInTheList() {
    w->TypeIntoEntry(2, 1, Q(u8"山田　") + QString::fromUtf8("\xea\xb0\x80"));  // a Hangul syllable
    QCOMPARE(w->Entry(2, 1), Cp932Literal(u8"山田　太郎"));
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
  }

  void testAClassOf38ScrollsVerticallyAndShowsEveryColumnWhole() {
    w->state->roster.clear();
    for (int i = 1; i <= 38; ++i) w->state->roster.push_back(Student{std::to_string(i), Cp932Literal(u8"山田　太郎")});
    w->state->studentCount = 38;
    ShowRoster(*w->state);
    w->window->ShowAll();
    MainWindowHarness::Settle();
    EntryListView* list = w->controls.entryListView;
    QVERIFY(list->verticalScrollBar()->isVisible());
    QVERIFY(!list->horizontalScrollBar()->isVisible());
    // Column 2 is the last, so its right edge within the viewport means no column is cut off.
    QVERIFY2(list->columnViewportPosition(2) + list->columnWidth(2) <= list->viewport()->width(),
             qPrintable(QString::number(list->viewport()->width())));
    QCOMPARE(list->rowHeight(37), 18);
    w->ClickEntry(1, 1);
    // Starting at row 1, 37 presses end on row 38.
    for (int i = 0; i < 37; ++i) w->PressKey(list, Qt::Key_Return);
    QCOMPARE(w->state->entryCurrentRow, 38);  // the last student, scrolled into view
    QVERIFY(list->viewport()->rect().contains(w->EntryCentre(1, 38)));
  }

  void testTheCurrentCellOfAnUnfocusedListLooksLikeEveryOtherCell() {
    w->ClickEntry(1, 2);
    w->controls.loadNumberNamesButton->setFocus();  // the focus leaves the list
    QApplication::processEvents();
    QVERIFY(!w->controls.entryListView->hasFocus());
    const QImage picture = w->controls.entryListView->viewport()->grab().toImage();
    const QRect cell = w->controls.entryListView->visualRect(w->controls.entryListModel->index(1, 1));
    // Sampled two pixels in from the corner of an empty seat cell, so neither text nor the cell's
    // edge is hit.
    QCOMPARE(QColor(picture.pixel(cell.right() - 2, cell.bottom() - 2)), QColor(192, 220, 192));

    w->controls.entryListView->setFocus();  // focused: the platform's highlight
    QApplication::processEvents();
    const QImage focused = w->controls.entryListView->viewport()->grab().toImage();
    QVERIFY(QColor(focused.pixel(cell.right() - 2, cell.bottom() - 2)) != QColor(192, 220, 192));
  }

 private:
  // Types without clicking first, so the text goes wherever the previous step left the current
  // cell.
  void TypeAtCurrentCellOfList(const QString& text) { w->TypeIntoCurrentCell(w->controls.entryListView, text); }

  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestEntryList)
#include "test_entry_list.moc"
