// The settings page: columns and rows, the preview, the title box, the page
// switch and the banner's hidden label.

#include <QLabel>
#include <QGroupBox>
#include <QRadioButton>

#include "MainWindowHarness.h"
#include "ui/GridViews.h"

using namespace kumoza;
using namespace kumoza::test;

class TestSettingsPage : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() { w = std::make_unique<MainWindowHarness>(); }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testColumnsAndRowsChangeTheTotalAndThePreviewButNotTheSeatGrid() {
    w->ClickArrow(w->form->UpDown1, true);                 // right arrow: 6 columns
    w->ClickArrow(w->form->UpDown2, false);                // lower arrow: 8 rows
    QCOMPARE(w->form->Edit1->text(), QString("6"));
    QCOMPARE(w->form->Edit2->text(), QString("8"));
    QCOMPARE(w->form->Edit9->text(), QString("48"));
    QCOMPARE(w->form->StringGrid1->Columns(), 6);
    QCOMPARE(w->form->StringGrid1->Rows(), 8);
    QCOMPARE(w->state->columns, 6);
    QCOMPARE(w->state->rows, 8);
    QCOMPARE(w->state->seatGrid.columns, 5);  // only the page switch resizes it
    QCOMPARE(w->state->seatGrid.rows, 7);

    w->SwitchToPage(1);
    QCOMPARE(w->form->SeatGridCells->columnCount(), 6);
    QCOMPARE(w->form->SeatGridCells->rowCount(), 8);
  }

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
  void testUpDownsStopAtTheirBoundsAndRowsArrowsAreReversed() {
    QFETCH(int, which);
    QFETCH(bool, adding);
    QFETCH(int, clicks);
    QFETCH(int, expected);
    TForm1& f = *w->form;
    UpDown* upDowns[] = {f.UpDown1, f.UpDown2, f.UpDown3, f.UpDown4, f.UpDown5, f.UpDown6, f.UpDown7};
    QLineEdit* boxes[] = {f.Edit1, f.Edit2, f.Edit4, f.Edit5, f.Edit6, f.Edit7, f.Edit8};
    const int* fields[] = {&w->state->columns, &w->state->rows, &w->state->tableWidth, &w->state->tableHeight,
                           &w->state->cellWidth, &w->state->cellHeight, &w->state->fontSize};
    w->SwitchToPage(which <= 2 ? 0 : 1);
    w->ClickArrow(upDowns[which - 1], adding, clicks);
    QCOMPARE(*fields[which - 1], expected);
    QCOMPARE(boxes[which - 1]->text(), QString::number(expected));
  }

  void testSizeControlsResizeTheSeatGridAtOnce() {
    w->SwitchToPage(1);
    SeatGridView* grid = w->form->StringGrid2;
    w->ClickArrow(w->form->UpDown3, true, 17);  // 437: the table reaches the frame's edge
    QCOMPARE(grid->width(), 437);
    w->ClickArrow(w->form->UpDown3, true);
    QCOMPARE(grid->width(), 437);
    w->ClickArrow(w->form->UpDown4, true, 15);  // the upper arrow makes it lower
    QCOMPARE(grid->height(), 200);

    grid->setColumnWidth(2, 150);  // as if dragged
    w->ClickArrow(w->form->UpDown5, false, 20);
    for (int c = 0; c < 5; ++c) QCOMPARE(grid->columnWidth(c), 60);
    w->ClickArrow(w->form->UpDown6, false, 2);
    QCOMPARE(grid->rowHeight(6), 26);

    w->ClickArrow(w->form->UpDown7, true, 10);  // 20 points
    QCOMPARE(grid->font().pixelSize(), 27);
    QCOMPARE(grid->rowHeight(0), 26);  // the row height does not follow the font
  }

  void testShrinkingTheGridHidesARowThatComesBackWithItsTexts() {
    w->SwitchToPage(1);
    w->TypeIntoDesk(4, 6, "500");
    w->SwitchToPage(0);
    w->ClickArrow(w->form->UpDown2, true);  // 6 rows
    w->SwitchToPage(1);
    QCOMPARE(w->form->SeatGridCells->rowCount(), 6);
    QCOMPARE(w->Desk(4, 6), std::string("500"));

    w->SwitchToPage(0);
    w->ClickArrow(w->form->UpDown2, false);  // 7 rows again
    w->SwitchToPage(1);
    QCOMPARE(w->form->SeatGridCells->rowCount(), 7);
    QCOMPARE(w->ShownDesk(4, 6), QString("500"));
  }

  void testSwitchingBackToTheSettingsPageAlsoResizesTheSeatGrid() {
    w->SwitchToPage(1);
    w->SwitchToPage(0);
    w->ClickArrow(w->form->UpDown1, false, 2);  // 3 columns, while on the settings page
    QCOMPARE(w->state->seatGrid.columns, 5);
    w->SwitchToPage(1);
    w->SwitchToPage(0);
    QCOMPARE(w->state->seatGrid.columns, 3);
  }

  void testTheTitleIsWhatTheUserTypes() {
    QLineEdit* title = w->form->Edit3;
    title->setFocus();
    title->selectAll();
    Type(title, Q(u8"２年３組　座席表"));
    QCOMPARE(w->state->title, sjis(u8"２年３組　座席表"));
  }

  void testACharacterTheFilesCannotHoldIsRefusedInTheTitle() {
    QLineEdit* title = w->form->Edit3;
    title->setFocus();
    title->end(false);
    Type(title, QString::fromUtf8("\xe2\x82\xac"));  // the euro sign has no Shift_JIS code
    QApplication::processEvents();
    QCOMPARE(w->state->title, sjis(u8"１年１組　座席表（５月１日～）"));
    QCOMPARE(title->text(), Q(u8"１年１組　座席表（５月１日～）"));
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(w->platform->messages[0]).contains(QString::fromUtf8("\xe2\x82\xac")));

    QTest::keyClicks(title, "A");  // typing goes on normally
    QCOMPARE(w->state->title, sjis(u8"１年１組　座席表（５月１日～）A"));
  }

  void testTitleBytesThatAreNotShiftJisSurviveUntilTheTitleIsEdited() {
    w->state->title = std::string("A\xa0" "B", 3);  // 0xA0 is no Shift_JIS character
    w->form->ShowAll();
    QCOMPARE(w->form->Edit3->text(), QString::fromUtf8("A\xef\xbf\xbd" "B"));
    w->SwitchToPage(1);
    w->SwitchToPage(0);
    QCOMPARE(w->state->title, std::string("A\xa0" "B", 3));
  }

  void testNamingAndRubyChoicesAreTheSettings() {
    QTest::mouseClick(w->form->RadioButton4, Qt::LeftButton);
    QCOMPARE(w->state->namingMode, NamingMode::SurnameOnly);
    QTest::mouseClick(w->form->RadioButton1, Qt::LeftButton);  // disabled: no roster with readings yet
    QCOMPARE(w->state->rubyMode, RubyMode::WithRuby);
    w->state->canChooseRuby = true;
    w->form->ShowFlags();
    QTest::mouseClick(w->form->RadioButton1, Qt::LeftButton);
    QCOMPARE(w->state->rubyMode, RubyMode::WithoutRuby);
  }

  void testTheBannerShowsItsHiddenLabelAndTheDeskPanelHidesIt() {
    TForm1& f = *w->form;
    QVERIFY(!f.Label10->isVisible());
    w->MoveMouseOver(f.Panel11, {f.Label8->geometry().center()});  // over a label: nothing
    QVERIFY(!f.Label10->isVisible());
    w->MoveMouseOver(f.Panel11, {200, 10});  // the banner's own surface
    QVERIFY(f.Label10->isVisible());
    w->MoveMouseOver(f.Panel6, {150, 100});  // elsewhere: stays
    QVERIFY(f.Label10->isVisible());
    w->MoveMouseOver(f.Panel3, {250, 200});  // the desk-layout panel's own surface
    QVERIFY(!f.Label10->isVisible());
    w->MoveMouseOver(f.Panel11, {200, 10});
    w->MoveMouseOver(f.GroupBox2, {200, 60});  // the ruby group's own surface
    QVERIFY(!f.Label10->isVisible());
  }

 private:
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestSettingsPage)
#include "test_settings_page.moc"
