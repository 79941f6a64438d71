// The settings page: columns and rows, the preview, the title box, the page
// switch and the banner's hidden label.

#include <QLabel>
#include <QGroupBox>
#include <QRadioButton>

#include "MainWindowHarness.h"
#include "ui/grids/LayoutPreview.h"

using namespace kumoza;
using namespace kumoza::test;

// Drives the main window with simulated clicks, keys and mouse moves, then compares the controls
// with the application state behind them. Qt Test calls init() before and cleanup() after every
// test function and data row, so each run has a fresh harness in w and starts from the default 5
// columns and 7 rows. Page 0 is the settings page and page 1 holds the seat grid. Column and row
// changes reach that grid through a page switch, while the size controls act on it directly.
class TestSettingsPage : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() { w = std::make_unique<MainWindowHarness>(); }
  void cleanup() {
    // This must come before the reset, because the scripted platform and its list of unexpected
    // calls are reached through the harness.
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testColumnsAndRowsChangeTheTotalAndThePreviewButNotTheSeatGrid() {
    w->ClickArrow(w->controls.columnsUpDown, true);                 // right arrow: 6 columns
    w->ClickArrow(w->controls.rowsUpDown, false);                // lower arrow: 8 rows
    QCOMPARE(w->controls.columnsEdit->text(), QString("6"));
    QCOMPARE(w->controls.rowsEdit->text(), QString("8"));
    QCOMPARE(w->controls.totalDesksEdit->text(), QString("48"));
    QCOMPARE(w->controls.layoutPreview->Columns(), 6);
    QCOMPARE(w->controls.layoutPreview->Rows(), 8);
    QCOMPARE(w->state->columns, 6);
    QCOMPARE(w->state->rows, 8);
    QCOMPARE(w->state->seatGrid.columns, 5);  // only the page switch resizes it
    QCOMPARE(w->state->seatGrid.rows, 7);

    // The grid's model takes over the new 6 by 8 size here, having stayed at 5 by 7 until now.
    w->SwitchToPage(1);
    QCOMPARE(w->controls.seatGridModel->columnCount(), 6);
    QCOMPARE(w->controls.seatGridModel->rowCount(), 8);
  }

  // Click counts overshoot where a bound is tested: columns start at 5, so 9 clicks would give 14
  // and stop at 12. Rows without a bound show the step instead: table width goes from 420 to 417
  // in 3 clicks.
  void testUpDownsStopAtTheirBoundsAndRowsArrowsAreReversed_data() {
    QTest::addColumn<int>("which");  // 1..7
    QTest::addColumn<bool>("adding");  // the upper or right arrow
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("expected");
    QTest::newRow("columns right arrow stops at 12") << 1 << true << 9 << 12;
    QTest::newRow("columns left arrow stops at 1") << 1 << false << 6 << 1;
    QTest::newRow("rows upper arrow lowers, stops at 1") << 2 << true << 8 << 1;
    QTest::newRow("rows lower arrow raises, stops at 12") << 2 << false << 7 << 12;
    QTest::newRow("table width right arrow stops at 437") << 3 << true << 20 << 437;
    QTest::newRow("table width left arrow") << 3 << false << 3 << 417;
    QTest::newRow("table height upper arrow lowers") << 4 << true << 5 << 210;
    QTest::newRow("table height lower arrow stops at 264") << 4 << false << 60 << 264;
    QTest::newRow("cell width left arrow stops at 40") << 5 << false << 45 << 40;
    QTest::newRow("cell height upper arrow stops at 16") << 6 << true << 10 << 16;
    QTest::newRow("cell height lower arrow stops at 30") << 6 << false << 10 << 30;
    QTest::newRow("font size upper arrow raises, stops at 20") << 7 << true << 12 << 20;
    QTest::newRow("font size lower arrow stops at 1") << 7 << false << 12 << 1;
  }
  // The three arrays must keep the same order, since the 1-based which picks the control, its text
  // box and its state field together. A new control needs an entry in all three and its own data
  // rows.
  void testUpDownsStopAtTheirBoundsAndRowsArrowsAreReversed() {
    QFETCH(int, which);
    QFETCH(bool, adding);
    QFETCH(int, clicks);
    QFETCH(int, expected);
    const Controls& f = w->controls;
    UpDown* upDowns[] = {f.columnsUpDown, f.rowsUpDown, f.tableWidthUpDown, f.tableHeightUpDown, f.cellWidthUpDown, f.cellHeightUpDown, f.fontSizeUpDown};
    QLineEdit* boxes[] = {f.columnsEdit, f.rowsEdit, f.tableWidthEdit, f.tableHeightEdit, f.cellWidthEdit, f.cellHeightEdit, f.fontSizeEdit};
    const int* fields[] = {&w->state->columns, &w->state->rows, &w->Sizes().tableWidth, &w->Sizes().tableHeight,
                           &w->Sizes().cellWidth, &w->Sizes().cellHeight, &w->Sizes().fontSize};
    // The column and row arrows are on the settings page, the other five on the seat grid's page,
    // and the clicks need their page in front.
    w->SwitchToPage(which <= 2 ? 0 : 1);
    w->ClickArrow(upDowns[which - 1], adding, clicks);
    QCOMPARE(*fields[which - 1], expected);
    QCOMPARE(boxes[which - 1]->text(), QString::number(expected));
  }

  void testSizeControlsResizeTheSeatGridAtOnce() {
    w->SwitchToPage(1);
    SeatGridView* grid = w->controls.seatGridView;
    w->ClickArrow(w->controls.tableWidthUpDown, true, 17);  // 437: the table reaches the frame's edge
    QCOMPARE(grid->width(), 437);
    w->ClickArrow(w->controls.tableWidthUpDown, true);
    QCOMPARE(grid->width(), 437);
    w->ClickArrow(w->controls.tableHeightUpDown, true, 15);  // the upper arrow makes it lower
    QCOMPARE(grid->height(), 200);

    // One column is given a different width so that the next step proves the control sets all
    // five: 80 - 20 = 60, the odd 150 included.
    grid->setColumnWidth(2, 150);  // as if dragged
    w->ClickArrow(w->controls.cellWidthUpDown, false, 20);
    for (int c = 0; c < 5; ++c) QCOMPARE(grid->columnWidth(c), 60);
    w->ClickArrow(w->controls.cellHeightUpDown, false, 2);
    QCOMPARE(grid->rowHeight(6), 26);

    // 20 points at 96 dots per inch are 26.67 pixels, which rounds to 27.
    w->ClickArrow(w->controls.fontSizeUpDown, true, 10);  // 20 points
    QCOMPARE(grid->font().pixelSize(), 27);
    QCOMPARE(grid->rowHeight(0), 26);  // the row height does not follow the font
  }

  // Desk (4, 6) is the last one of the 5 by 7 grid, counted from zero, so going down to 6 rows
  // cuts it off. Its text must stay in the stored desks although the model no longer has that row,
  // or growing the grid again would bring back an empty desk.
  void testShrinkingTheGridHidesARowThatComesBackWithItsTexts() {
    w->SwitchToPage(1);
    w->TypeIntoDesk(4, 6, "500");
    w->SwitchToPage(0);
    w->ClickArrow(w->controls.rowsUpDown, true);  // 6 rows
    w->SwitchToPage(1);
    QCOMPARE(w->controls.seatGridModel->rowCount(), 6);
    QCOMPARE(w->Desk(4, 6), std::string("500"));

    w->SwitchToPage(0);
    w->ClickArrow(w->controls.rowsUpDown, false);  // 7 rows again
    w->SwitchToPage(1);
    QCOMPARE(w->controls.seatGridModel->rowCount(), 7);
    QCOMPARE(w->ShownDesk(4, 6), QString("500"));
  }

  void testSwitchingBackToTheSettingsPageAlsoResizesTheSeatGrid() {
    w->SwitchToPage(1);
    w->SwitchToPage(0);
    // 5 - 2 = 3 columns. The stored grid keeps 5 until the page is switched.
    w->ClickArrow(w->controls.columnsUpDown, false, 2);  // 3 columns, while on the settings page
    QCOMPARE(w->state->seatGrid.columns, 5);
    w->SwitchToPage(1);
    w->SwitchToPage(0);
    QCOMPARE(w->state->seatGrid.columns, 3);
  }

  void testTheTitleIsWhatTheUserTypes() {
    QLineEdit* title = w->controls.titleEdit;
    title->setFocus();
    // With everything selected, the typed text replaces the default title instead of being added
    // to it.
    title->selectAll();
    Type(title, Q(u8"２年３組　座席表"));
    QCOMPARE(w->state->title, Cp932Literal(u8"２年３組　座席表"));
  }

  void testACharacterTheFilesCannotHoldIsRefusedInTheTitle() {
    QLineEdit* title = w->controls.titleEdit;
    title->setFocus();
    // The cursor goes to the end without selecting anything, so the default title stays and the
    // later "A" lands behind it.
    title->end(false);
    Type(title, QString::fromUtf8("\xe2\x82\xac"));  // the euro sign has no Shift_JIS code
    // Work left to the event loop is finished before the title, the box and the single message are
    // checked.
    QApplication::processEvents();
    QCOMPARE(w->state->title, Cp932Literal(u8"１年１組　座席表（５月１日～）"));
    QCOMPARE(title->text(), Q(u8"１年１組　座席表（５月１日～）"));
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(w->platform->messages[0]).contains(QString::fromUtf8("\xe2\x82\xac")));

    QTest::keyClicks(title, "A");  // typing goes on normally
    QCOMPARE(w->state->title, Cp932Literal(u8"１年１組　座席表（５月１日～）A"));
  }

  void testTitleBytesThatAreNotShiftJisSurviveUntilTheTitleIsEdited() {
    // The literal is split because B is a hex digit and would otherwise be read as part of the
    // \xa0 escape.
    w->state->title = std::string("A\xa0" "B", 3);  // 0xA0 is no Shift_JIS character
    w->window->ShowAll();
    // The box shows U+FFFD for the bad byte. Writing the box's text back to the state during a
    // page switch would therefore lose the original byte, which the last check rules out.
    QCOMPARE(w->controls.titleEdit->text(), QString::fromUtf8("A\xef\xbf\xbd" "B"));
    w->SwitchToPage(1);
    w->SwitchToPage(0);
    QCOMPARE(w->state->title, std::string("A\xa0" "B", 3));
  }

  void testNamingAndRubyChoicesAreTheSettings() {
    QTest::mouseClick(w->controls.surnameOnlyRadio, Qt::LeftButton);
    QCOMPARE(w->state->namingMode, NamingMode::SurnameOnly);
    QTest::mouseClick(w->controls.withoutRubyRadio, Qt::LeftButton);  // disabled: no roster with readings yet
    QCOMPARE(w->state->rubyMode, RubyMode::WithRuby);
    w->state->canChooseRuby = true;
    // The ruby buttons take their enabled state from canChooseRuby when the window is shown anew,
    // so the same click now works.
    w->window->ShowAll();
    QTest::mouseClick(w->controls.withoutRubyRadio, Qt::LeftButton);
    QCOMPARE(w->state->rubyMode, RubyMode::WithoutRuby);
  }

  void testTheBannerShowsItsHiddenLabelAndTheDeskPanelHidesIt() {
    const Controls& f = w->controls;
    QVERIFY(!f.bannerReadingLabel->isVisible());
    // The label covers this part of the banner and receives the move itself, so the panel's own
    // surface is not touched.
    w->MoveMouseOver(f.bannerPanel, {f.bannerAuthorLabel->geometry().center()});  // over a label: nothing
    QVERIFY(!f.bannerReadingLabel->isVisible());
    w->MoveMouseOver(f.bannerPanel, {200, 10});  // the banner's own surface
    QVERIFY(f.bannerReadingLabel->isVisible());
    w->MoveMouseOver(f.namingModePanel, {150, 100});  // elsewhere: stays
    QVERIFY(f.bannerReadingLabel->isVisible());
    w->MoveMouseOver(f.deskLayoutPanel, {250, 200});  // the desk-layout panel's own surface
    QVERIFY(!f.bannerReadingLabel->isVisible());
    // The label is brought back first, so that the ruby group is what hides it in the next step.
    w->MoveMouseOver(f.bannerPanel, {200, 10});
    w->MoveMouseOver(f.rubyGroup, {200, 60});  // the ruby group's own surface
    QVERIFY(!f.bannerReadingLabel->isVisible());
  }

 private:
  std::unique_ptr<MainWindowHarness> w;
};

// Supplies main() with the application object that widgets need. The .moc include after it is
// required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestSettingsPage)
#include "test_settings_page.moc"
