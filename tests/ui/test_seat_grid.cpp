// The seat grid view: typing into desks, the Delete key, texts the files
// cannot hold, column dragging.

#include <QImage>
#include <QLabel>

#include "MainWindowHarness.h"

using namespace kumoza;
using namespace kumoza::test;

class TestSeatGrid : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() {
    w = std::make_unique<MainWindowHarness>();
    w->SwitchToPage(1);
  }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testWhatIsTypedIntoADeskIsStoredAsShiftJis() {
    w->TypeIntoDesk(2, 3, "500");
    w->TypeIntoDesk(0, 0, Q(u8"山田"));
    QCOMPARE(w->Desk(2, 3), std::string("500"));
    QCOMPARE(w->Desk(0, 0), sjis(u8"山田"));
    QCOMPARE(w->ShownDesk(0, 0), Q(u8"山田"));
    QVERIFY(w->platform->messages.empty());
  }

  void testNumberingLeavesTypedReservationsAlone() {
    w->TypeIntoDesk(1, 1, "500");
    w->Press(w->window->numberSeatsButton);
    QCOMPARE(w->Desk(1, 1), std::string("500"));
    QCOMPARE(w->ShownDesk(1, 1), QString("500"));
  }

  void testACharacterTheFilesCannotHoldIsRefusedAndTheDeskKeepsItsText() {
    w->TypeIntoDesk(1, 2, "12");
    w->TypeIntoDesk(1, 2, Q(u8"佐藤") + QString::fromUtf8("\xf0\x9f\x98\x80"));  // an emoji
    QCOMPARE(w->Desk(1, 2), std::string("12"));
    QCOMPARE(w->ShownDesk(1, 2), QString("12"));
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
    const QString message = QString::fromStdString(w->platform->messages[0]);
    QVERIFY2(message.contains(QString::fromUtf8("\xf0\x9f\x98\x80")), qPrintable(message));
  }

  void testBytesThatAreNotShiftJisSurviveUntilTheDeskIsEdited() {
    const std::string odd("\xa0\x31", 2);
    w->state->seatGrid.Set(3, 3, odd);
    w->window->ShowAll();
    // Opening the editor and leaving it unchanged is no edit.
    w->ClickDesk(3, 3);
    QTest::keyClick(w->window->seatGridView, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(w->Desk(3, 3), odd);
    QVERIFY(w->platform->messages.empty());

    w->TypeIntoDesk(3, 3, "7");  // an edit replaces the bytes
    QCOMPARE(w->Desk(3, 3), std::string("7"));
  }

  void testDeleteEmptiesTheCurrentDeskAndFreesIt() {
    w->state->seatGrid.Set(2, 2, sjis(u8"山田　太郎"));
    w->state->SetOccupant(2, 2, 0);
    w->state->seatGrid.Set(3, 2, sjis(u8"佐藤　花子"));
    w->state->SetOccupant(3, 2, 1);
    w->window->ShowAll();
    w->ClickDesk(2, 2);
    w->PressKey(w->window->seatGridView, Qt::Key_Delete);
    QCOMPARE(w->Desk(2, 2), std::string());
    QCOMPARE(w->ShownDesk(2, 2), QString());
    QCOMPARE(w->state->OccupantAt(2, 2), NoStudent);  // not printed on the chart either
    QCOMPARE(w->Desk(3, 2), sjis(u8"佐藤　花子"));
    QCOMPARE(w->state->OccupantAt(3, 2), 1);

    w->PressKey(w->window->seatGridView, Qt::Key_Delete);  // an empty desk stays empty
    QCOMPARE(w->Desk(2, 2), std::string());
  }

  void testAColumnBorderCanBeDraggedInTheCells() {
    SeatGridView* grid = w->window->seatGridView;
    QWidget* cells = grid->viewport();
    const int border = grid->columnViewportPosition(1) + grid->columnWidth(1);
    const int y = grid->rowViewportPosition(0) + 5;
    QTest::mousePress(cells, Qt::LeftButton, {}, {border, y});
    QTest::mouseMove(cells, {border + 30, y});
    QTest::mouseRelease(cells, Qt::LeftButton, {}, {border + 30, y});
    QCOMPARE(grid->columnWidth(1), 110);
    QCOMPARE(grid->columnWidth(0), 80);
  }

  void testCellsAreGreyWithYellowCentredTextAndTheCurrentCellIsNotHighlighted() {
    w->state->seatGrid.Set(0, 0, "8");
    w->window->ShowAll();
    w->ClickDesk(0, 0);
    const QImage picture = w->window->seatGridView->viewport()->grab().toImage();
    const QRect cell = w->window->seatGridView->visualRect(w->window->SeatGridCells->index(0, 0));
    QCOMPARE(QColor(picture.pixel(cell.left() + 4, cell.top() + 4)), QColor(128, 128, 128));
    // Yellow ink somewhere in the middle of the current cell, none near its edges.
    bool yellowInMiddle = false, yellowAtEdge = false;
    for (int x = cell.left(); x <= cell.right(); ++x) {
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const QColor c = picture.pixel(x, y);
        const bool yellow = c.red() > 200 && c.green() > 200 && c.blue() < 80;
        const bool middle = std::abs(x - cell.center().x()) < 12 && std::abs(y - cell.center().y()) < 10;
        if (yellow && middle) yellowInMiddle = true;
        if (yellow && !middle) yellowAtEdge = true;
      }
    }
    QVERIFY(yellowInMiddle);
    QVERIFY(!yellowAtEdge);
    QCOMPARE(QColor(picture.pixel(picture.width() - 2, picture.height() - 2)), QColor(255, 0, 255));
  }

 private:
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestSeatGrid)
#include "test_seat_grid.moc"
