// The seat grid view: typing into desks, the Delete key, texts the files
// cannot hold, column dragging, every desk of the largest classroom in view.

#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QToolTip>

#include "DrawnText.h"
#include "MainWindowHarness.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

bool IsYellow(QColor c) { return c.red() > 200 && c.green() > 200 && c.blue() < 80; }

// A size of the strip set from the keyboard, as the teacher may set it:
// Page Up and Page Down take ten steps, the arrow keys one; `step` is what one
// step adds (the heights' steps subtract).
void SetWithKeys(UpDown* upDown, const int& field, int target, int step) {
  upDown->setFocus(Qt::TabFocusReason);
  for (int guard = 0; field != target && guard < 100; ++guard) {
    const int steps = (target - field) * step;
    const bool many = std::abs(steps) >= 10;
    QTest::keyClick(upDown, steps > 0 ? (many ? Qt::Key_PageUp : Qt::Key_Up) : (many ? Qt::Key_PageDown : Qt::Key_Down));
  }
}

}  // namespace

class TestSeatGrid : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() {
    problems.clear();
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
    QCOMPARE(w->Desk(0, 0), Cp932Literal(u8"山田"));
    QCOMPARE(w->ShownDesk(0, 0), Q(u8"山田"));
    QVERIFY(w->platform->messages.empty());
  }

  void testNumberingLeavesTypedReservationsAlone() {
    w->TypeIntoDesk(1, 1, "500");
    w->Press(w->controls.numberSeatsButton);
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
    QTest::keyClick(w->controls.seatGridView, Qt::Key_F2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QCOMPARE(w->Desk(3, 3), odd);
    QVERIFY(w->platform->messages.empty());

    w->TypeIntoDesk(3, 3, "7");  // an edit replaces the bytes
    QCOMPARE(w->Desk(3, 3), std::string("7"));
  }

  // The texts the desks show are decoded once and kept: whatever changes the
  // bytes (the class data, an edit, undo and redo) is drawn at once, also a
  // name of the same length, and nothing older shows.
  void testADeskDrawsItsTextAnewAfterEveryChangeOfItsBytes() {
    auto drawn = [this] { return JoinedText(TextsDrawnBy(w->controls.seatGridView->viewport())); };
    w->state->seatGrid.Set(1, 1, Cp932Literal(u8"山田"));
    w->window->ShowAll();
    QVERIFY2(drawn().contains(Q(u8"山田")), qPrintable(drawn()));
    w->state->seatGrid.Set(1, 1, Cp932Literal(u8"山口"));
    w->window->ShowAll();
    QVERIFY2(drawn().contains(Q(u8"山口")) && !drawn().contains(Q(u8"山田")), qPrintable(drawn()));
    w->TypeIntoDesk(1, 1, Q(u8"佐藤"));
    QVERIFY2(drawn().contains(Q(u8"佐藤")) && !drawn().contains(Q(u8"山口")), qPrintable(drawn()));
    w->Choose(w->controls.undoAction);
    QVERIFY2(drawn().contains(Q(u8"山口")) && !drawn().contains(Q(u8"佐藤")), qPrintable(drawn()));
    w->Choose(w->controls.redoAction);
    QVERIFY2(drawn().contains(Q(u8"佐藤")) && !drawn().contains(Q(u8"山口")), qPrintable(drawn()));
    w->state->seatGrid.Set(1, 1, std::string());  // emptied behind the view's back
    QCOMPARE(w->ShownDesk(1, 1), QString());
  }

  void testDeleteEmptiesTheCurrentDeskAndFreesIt() {
    w->state->seatGrid.Set(2, 2, Cp932Literal(u8"山田　太郎"));
    w->state->SetOccupant(2, 2, 0);
    w->state->seatGrid.Set(3, 2, Cp932Literal(u8"佐藤　花子"));
    w->state->SetOccupant(3, 2, 1);
    w->window->ShowAll();
    w->ClickDesk(2, 2);
    w->PressKey(w->controls.seatGridView, Qt::Key_Delete);
    QCOMPARE(w->Desk(2, 2), std::string());
    QCOMPARE(w->ShownDesk(2, 2), QString());
    QCOMPARE(w->state->OccupantAt(2, 2), NoStudent);  // not printed on the chart either
    QCOMPARE(w->Desk(3, 2), Cp932Literal(u8"佐藤　花子"));
    QCOMPARE(w->state->OccupantAt(3, 2), 1);

    w->PressKey(w->controls.seatGridView, Qt::Key_Delete);  // an empty desk stays empty
    QCOMPARE(w->Desk(2, 2), std::string());
  }

  void testAColumnBorderCanBeDraggedInTheCells() {
    SeatGridView* grid = w->controls.seatGridView;
    QWidget* cells = grid->viewport();
    const int border = grid->columnViewportPosition(1) + grid->columnWidth(1);
    const int y = grid->rowViewportPosition(0) + 5;
    QTest::mousePress(cells, Qt::LeftButton, {}, {border, y});
    QTest::mouseMove(cells, {border + 30, y});
    QTest::mouseRelease(cells, Qt::LeftButton, {}, {border + 30, y});
    QCOMPARE(grid->columnWidth(1), 110);
    QCOMPARE(grid->columnWidth(0), 80);
  }

  // The largest classroom in the table at the extremes of the size strip:
  // the teacher walks to every desk with the arrow keys and types a reserved
  // number; the desk takes it and shows it whole, inside the table. Where
  // the cells fit once narrowed, the whole classroom is in view at once;
  // where not even that is enough, the grid scrolls to the desk.
  void testEveryDeskOfTheLargestClassroomIsReachedTypedIntoAndShownWhole_data() {
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<int>("tableHeight");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("default sizes") << 420 << 215 << 80 << 24 << 10 << false;
    QTest::newRow("smallest cells, largest table") << 437 << 264 << 40 << 16 << 10 << false;
    QTest::newRow("smallest table and cells") << 200 << 100 << 40 << 16 << 10 << true;
    QTest::newRow("every size at its smallest") << 200 << 100 << 40 << 16 << 1 << false;
  }
  void testEveryDeskOfTheLargestClassroomIsReachedTypedIntoAndShownWhole() {
    QFETCH(int, tableWidth);
    QFETCH(int, tableHeight);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(int, fontSize);
    QFETCH(bool, scrolls);
    const Controls& f = w->controls;
    AppState& s = *w->state;
    w->SwitchToPage(0);
    w->ClickArrow(f.columnsUpDown, true, 7);
    w->ClickArrow(f.rowsUpDown, false, 5);  // the lower arrow adds a row
    w->SwitchToPage(1);
    QCOMPARE(f.seatGridModel->columnCount(), 12);
    QCOMPARE(f.seatGridModel->rowCount(), 12);
    SetWithKeys(f.tableWidthUpDown, w->Sizes().tableWidth, tableWidth, +1);
    SetWithKeys(f.tableHeightUpDown, w->Sizes().tableHeight, tableHeight, -1);
    SetWithKeys(f.cellWidthUpDown, w->Sizes().cellWidth, cellWidth, +1);
    SetWithKeys(f.cellHeightUpDown, w->Sizes().cellHeight, cellHeight, -1);
    SetWithKeys(f.fontSizeUpDown, w->Sizes().fontSize, fontSize, +1);
    QCOMPARE((QList<int>{w->Sizes().tableWidth, w->Sizes().tableHeight, w->Sizes().cellWidth, w->Sizes().cellHeight, w->Sizes().fontSize}),
             (QList<int>{tableWidth, tableHeight, cellWidth, cellHeight, fontSize}));
    SeatGridView* grid = f.seatGridView;
    QCOMPARE(grid->size(), QSize(tableWidth, tableHeight));

    grid->setFocus();
    PressAtKeyboard(Qt::Key_Home, Qt::ControlModifier);
    for (int row = 0; row < 12; ++row) {
      if (row > 0) {
        PressAtKeyboard(Qt::Key_Down);
        PressAtKeyboard(Qt::Key_Home);
      }
      for (int column = 0; column < 12; ++column) {
        if (column > 0) PressAtKeyboard(Qt::Key_Right);
        QCOMPARE(grid->currentIndex(), f.seatGridModel->index(row, column));
        const QString number = QString::number(500 + row * 12 + column);
        for (QChar digit : number) PressAtKeyboard(Qt::Key(digit.toLatin1()));  // the first one opens the editor
        PressAtKeyboard(Qt::Key_Return);
        QCOMPARE(w->Desk(column, row), number.toStdString());
        if (scrolls) CheckDeskShownWhole(column, row, fontSize >= 5);  // scrolled into view
      }
    }
    QCOMPARE(grid->horizontalScrollBar()->isVisible(), scrolls);
    QCOMPARE(grid->verticalScrollBar()->isVisible(), scrolls);
    if (!scrolls) {
      // The whole classroom at once.
      for (int row = 0; row < 12; ++row) {
        for (int column = 0; column < 12; ++column) CheckDeskShownWhole(column, row, fontSize >= 5);
      }
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.mid(0, 12).join(QLatin1Char('\n'))));
    QVERIFY(w->platform->messages.empty());
  }

  // A classroom whose desks fit into the table keeps the cells of the size
  // strip, exactly as set; one whose columns (or rows) do not fit shares the
  // table out among them, each alike, the last desk whole at the edge.
  void testCellsKeepTheirSizeWhileTheyFitAndShareTheTableWhenNot_data() {
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("tableWidth");
    QTest::addColumn<int>("cellWidth");
    QTest::addColumn<int>("cellHeight");
    QTest::addColumn<bool>("widthKept");
    QTest::addColumn<bool>("heightKept");
    QTest::newRow("5 x 7 at the default sizes") << 5 << 7 << 420 << 80 << 24 << true << true;
    QTest::newRow("5 columns filling the widest table") << 5 << 7 << 437 << 87 << 24 << true << true;
    QTest::newRow("8 rows of 26 in the default height") << 5 << 8 << 420 << 80 << 26 << true << true;
    QTest::newRow("6 x 6 at the default sizes") << 6 << 6 << 420 << 80 << 24 << false << true;
    QTest::newRow("5 columns a pixel too wide") << 5 << 7 << 437 << 88 << 24 << false << true;
    QTest::newRow("9 rows at the default sizes") << 5 << 9 << 420 << 80 << 24 << true << false;
    QTest::newRow("12 x 12 at the default sizes") << 12 << 12 << 420 << 80 << 24 << false << false;
  }
  void testCellsKeepTheirSizeWhileTheyFitAndShareTheTableWhenNot() {
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, tableWidth);
    QFETCH(int, cellWidth);
    QFETCH(int, cellHeight);
    QFETCH(bool, widthKept);
    QFETCH(bool, heightKept);
    const Controls& f = w->controls;
    AppState& s = *w->state;
    w->SwitchToPage(0);
    w->ClickArrow(f.columnsUpDown, columns > 5, std::abs(columns - 5));
    w->ClickArrow(f.rowsUpDown, rows < 7, std::abs(rows - 7));
    w->SwitchToPage(1);
    SetWithKeys(f.tableWidthUpDown, w->Sizes().tableWidth, tableWidth, +1);
    SetWithKeys(f.cellWidthUpDown, w->Sizes().cellWidth, cellWidth, +1);
    SetWithKeys(f.cellHeightUpDown, w->Sizes().cellHeight, cellHeight, -1);
    SeatGridView* grid = f.seatGridView;
    QCOMPARE(f.seatGridModel->columnCount(), columns);
    QCOMPARE(f.seatGridModel->rowCount(), rows);
    QVERIFY(!grid->horizontalScrollBar()->isVisible());
    QVERIFY(!grid->verticalScrollBar()->isVisible());

    const QSize room = grid->viewport()->size();
    for (int c = 0; c < columns; ++c) QCOMPARE(grid->columnWidth(c), grid->columnWidth(0));
    for (int r = 0; r < rows; ++r) QCOMPARE(grid->rowHeight(r), grid->rowHeight(0));
    if (widthKept) {
      QCOMPARE(grid->columnWidth(0), cellWidth);
    } else {  // narrower, filling the table but for the pixels that do not share out
      QVERIFY(grid->columnWidth(0) < cellWidth);
      QVERIFY2(columns * grid->columnWidth(0) <= room.width() && columns * (grid->columnWidth(0) + 1) > room.width(),
               qPrintable(QString("%1 columns of %2 in %3").arg(columns).arg(grid->columnWidth(0)).arg(room.width())));
    }
    if (heightKept) {
      QCOMPARE(grid->rowHeight(0), cellHeight);
    } else {
      QVERIFY(grid->rowHeight(0) < cellHeight);
      QVERIFY2(rows * grid->rowHeight(0) <= room.height() && rows * (grid->rowHeight(0) + 1) > room.height(),
               qPrintable(QString("%1 rows of %2 in %3").arg(rows).arg(grid->rowHeight(0)).arg(room.height())));
    }
    const QRect lastDesk = grid->visualRect(f.seatGridModel->index(rows - 1, columns - 1));
    QVERIFY(QRect(QPoint(), room).contains(lastDesk));
    QCOMPARE(grid->indexAt(QPoint(1, 1)), f.seatGridModel->index(0, 0));  // the grid starts at its first desk

    // Back to a classroom that fits, the cells take the size of the strip again.
    w->SwitchToPage(0);
    w->ClickArrow(f.columnsUpDown, false, 11);
    w->ClickArrow(f.rowsUpDown, true, 11);
    w->SwitchToPage(1);
    QCOMPARE(grid->columnWidth(0), cellWidth);
    QCOMPARE(grid->rowHeight(0), cellHeight);
  }

  // After assembly a name can be moved to a desk of the twelfth column with
  // clicks: there is one to click.
  void testANameMovesByClicksToTheLastDeskOfTwelveByTwelve() {
    w->SwitchToPage(0);
    w->ClickArrow(w->controls.columnsUpDown, true, 7);
    w->ClickArrow(w->controls.rowsUpDown, false, 5);
    w->SwitchToPage(1);
    w->state->roster.push_back(Student{"1", Cp932Literal(u8"山田　太郎"), Cp932Literal(u8"山田")});
    w->state->studentCount = 1;
    w->state->seatGrid.Set(0, 0, Cp932Literal(u8"山田"));
    w->state->SetOccupant(0, 0, 0);
    w->state->deskNumbers[{11, 11}] = 144;  // the number the last desk showed at assembly
    w->window->ShowAll();
    w->ClickDesk(0, 0, Qt::ControlModifier);  // cut
    QCOMPARE(w->Desk(0, 0), std::string());
    // The teacher clicks where the desk is seen: the grid's own cells are there.
    QWidget* cells = w->controls.seatGridView->viewport();
    const QPoint onWindow = cells->mapTo(w->window.get(), w->DeskCentre(11, 11));
    QCOMPARE(w->window->childAt(onWindow), cells);
    w->ClickDesk(11, 11);  // pasted
    QCOMPARE(w->Desk(11, 11), Cp932Literal(u8"山田"));
    QCOMPARE(w->state->OccupantAt(11, 11), 0);
    QCOMPARE(w->ShownDesk(11, 11), Q(u8"山田"));
  }

  // At the default sizes a name too long for its desk shows its beginning
  // and an ellipsis, inside the desk, and the desk's tooltip holds it whole;
  // a name that fits shows whole. So does a long text typed into a desk.
  void testATextTooLongForItsDeskEndsInAnEllipsisAndItsTooltipHoldsItWhole() {
    const struct {
      const char8_t* text;
      bool student;
      bool cut;
      const char8_t* hint;
    } desks[] = {
        {u8"勅使河原　慎之介", true, true, u8"1番　勅使河原　慎之介"},
        {u8"山田　花子", true, false, u8"2番　山田　花子"},
        {u8"ブラウン　エミリー　アン", false, true, u8"ブラウン　エミリー　アン"},
    };
    AppState& s = *w->state;
    for (int k = 0; k < 3; ++k) {
      s.seatGrid.Set(k, 0, Cp932Literal(desks[k].text));
      if (!desks[k].student) continue;
      s.roster.push_back(Student{std::to_string(k + 1), Cp932Literal(desks[k].text), {}, {}, {}, {}, {}});
      s.SetOccupant(k, 0, k);
    }
    s.studentCount = 2;
    w->window->ShowAll();
    MainWindowHarness::Settle();
    QCOMPARE(w->Sizes().cellWidth, 80);
    QCOMPARE(w->Sizes().fontSize, 10);
    SeatGridView* grid = w->controls.seatGridView;
    for (int k = 0; k < 3; ++k) {
      const QString whole = Q(desks[k].text);
      const QRect desk = grid->visualRect(w->controls.seatGridModel->index(0, k));
      const CellShowing shown = ShownInCell(grid->viewport(), desk);
      QVERIFY2(shown.inkInside, qPrintable(shown.text));
      if (desks[k].cut) {
        QVERIFY2(shown.text.endsWith(QChar(0x2026)) && shown.text.size() >= 3 && whole.startsWith(shown.text.chopped(1)),
                 qPrintable(shown.text));
      } else {
        QCOMPARE(shown.text, whole);
      }
      QToolTip::hideText();
      QHelpEvent help(QEvent::ToolTip, desk.center(), grid->viewport()->mapToGlobal(desk.center()));
      QApplication::sendEvent(grid->viewport(), &help);
      QVERIFY(QToolTip::isVisible());
      QCOMPARE(QToolTip::text(), Q(desks[k].hint));
    }
    QToolTip::hideText();
  }

  void testCellsAreGreyWithYellowCentredTextAndTheCurrentCellIsNotHighlighted() {
    w->state->seatGrid.Set(0, 0, "8");
    w->window->ShowAll();
    w->ClickDesk(0, 0);
    const QImage picture = w->controls.seatGridView->viewport()->grab().toImage();
    const QRect cell = w->controls.seatGridView->visualRect(w->controls.seatGridModel->index(0, 0));
    QCOMPARE(QColor(picture.pixel(cell.left() + 4, cell.top() + 4)), QColor(128, 128, 128));
    // Yellow ink somewhere in the middle of the current cell, none near its edges.
    bool yellowInMiddle = false, yellowAtEdge = false;
    for (int x = cell.left(); x <= cell.right(); ++x) {
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const QColor c = picture.pixel(x, y);
        const bool yellow = IsYellow(c);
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
  static void PressAtKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    MainWindowHarness::Settle();
  }

  // The desk lies whole inside the table's cells as they are drawn: grey to
  // its corners, its text (the state's) drawn all there with its ink inside
  // the desk, and, in a legible font, yellow ink on the picture.
  void CheckDeskShownWhole(int column, int row, bool legible) {
    SeatGridView* grid = w->controls.seatGridView;
    const QString where = QString("desk %1,%2").arg(column).arg(row);
    const QString text = w->ShownDesk(column, row);
    const QRect desk = grid->visualRect(w->controls.seatGridModel->index(row, column));
    if (!grid->viewport()->rect().contains(desk)) {
      problems << where + QString(" at %1,%2 %3x%4 is not inside the table's %5x%6")
                              .arg(desk.x()).arg(desk.y()).arg(desk.width()).arg(desk.height())
                              .arg(grid->viewport()->width()).arg(grid->viewport()->height());
      return;
    }
    const QImage picture = grid->viewport()->grab().toImage();
    for (QPoint corner : {desk.topLeft(), desk.bottomRight()}) {
      if (QColor(picture.pixel(corner)) != QColor(128, 128, 128)) problems << where + " is not grey to its corners";
    }
    std::vector<DrawnText> onDesk;
    for (const DrawnText& drawn : TextsDrawnBy(grid->viewport())) {
      if (QRectF(desk).contains(drawn.advanceBox.center())) onDesk.push_back(drawn);
    }
    if (JoinedText(onDesk) != text) problems << where + QString(" shows \"%1\", not \"%2\"").arg(JoinedText(onDesk), text);
    for (const DrawnText& drawn : onDesk) {
      // Without the ink's anti-aliased rim, where it has more than a rim.
      QRectF ink = drawn.inkBox;
      if (ink.width() > 1 && ink.height() > 1) ink.adjust(0.5, 0.5, -0.5, -0.5);
      if (!QRectF(desk).contains(ink) || !drawn.clip.contains(ink)) {
        problems << where + QString(" cuts its text: ink %1,%2 %3x%4 in %5,%6 %7x%8")
                                .arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())
                                .arg(desk.x()).arg(desk.y()).arg(desk.width()).arg(desk.height());
      }
    }
    if (!legible) return;
    int yellow = 0;
    for (int x = desk.left(); x <= desk.right(); ++x) {
      for (int y = desk.top(); y <= desk.bottom(); ++y) yellow += IsYellow(picture.pixel(x, y));
    }
    if (yellow < 10) problems << where + QString(" shows %1 yellow pixels").arg(yellow);
  }

  std::unique_ptr<MainWindowHarness> w;
  QStringList problems;
};

QTEST_MAIN(TestSeatGrid)
#include "test_seat_grid.moc"
