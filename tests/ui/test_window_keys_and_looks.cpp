// What a teacher meets at the window: where the keyboard focus goes and what
// typed text reaches, the keys of the up-downs and grids, the grids that must
// not scroll while they fit, the current desk's focus frame, cell texts drawn whole and in
// line, the help windows' sizes and the mascot on its background.

#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QWheelEvent>
#include <cstdlib>

#include "DrawnText.h"
#include "MainWindowHarness.h"
#include "core/commands/Roster.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/DuplicateListWindow.h"
#include "ui/dialogs/ManualWindow.h"
#include "ui/looks/Looks.h"
#include "ui/controls/Mascot.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// Keys as the keyboard sends them: to whatever control has the focus.
void TypeAtKeyboard(const QString& text) {
  for (QChar character : text) QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
  QApplication::processEvents();
}
void PressAtKeyboard(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
  QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  QApplication::processEvents();
}

void Wheel(QWidget* widget, QPoint angle, QPoint pixels = {}) {
  const QPointF at = widget->rect().center();
  QWheelEvent event(at, widget->mapToGlobal(at), pixels, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(widget, &event);
  QApplication::processEvents();
}

bool IsInk(QRgb pixel) { return qGray(pixel) < 80; }

// The rows of a rectangle of a picture that hold dark ink.
QPair<int, int> InkRows(const QImage& picture, const QRect& area) {
  int top = -1, bottom = -1;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!IsInk(picture.pixel(x, y))) continue;
      if (top < 0) top = y;
      bottom = y;
    }
  }
  return {top, bottom};
}

}  // namespace

class TestWindowKeysAndLooks : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() { w = std::make_unique<MainWindowHarness>(); }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testAClickOnANumberBoxTakesTheFocusAndTypedTextGoesNowhere() {
    const Controls& f = w->controls;
    struct Case {
      int page;
      QLineEdit* box;
      QWidget* focusGoesTo;
    };
    const Case cases[] = {
        {0, f.columnsEdit, f.columnsUpDown},       {0, f.rowsEdit, f.rowsUpDown},
        {0, f.totalDesksEdit, f.totalDesksEdit},   {1, f.tableWidthEdit, f.tableWidthUpDown},
        {1, f.tableHeightEdit, f.tableHeightUpDown}, {1, f.cellWidthEdit, f.cellWidthUpDown},
        {1, f.cellHeightEdit, f.cellHeightUpDown}, {1, f.fontSizeEdit, f.fontSizeUpDown},
    };
    for (const Case& c : cases) {
      w->SwitchToPage(c.page);
      // The teacher was typing in the title or into a desk before.
      if (c.page == 0) {
        QTest::mouseClick(f.titleEdit, Qt::LeftButton);
      } else {
        w->ClickDesk(1, 1);
      }
      const QString boxText = c.box->text();
      QTest::mouseClick(c.box, Qt::LeftButton);
      QCOMPARE(QApplication::focusWidget(), c.focusGoesTo);
      TypeAtKeyboard(QStringLiteral("70"));
      QCOMPARE(c.box->text(), boxText);
      QCOMPARE(w->state->title, Cp932Literal(u8"１年１組　座席表（５月１日～）"));
      QCOMPARE(w->Desk(1, 1), std::string());
      QCOMPARE(QApplication::focusWidget(), c.focusGoesTo);  // no cell editor took the keys
    }
  }

  void testEveryUpDownFollowsTheArrowAndPageKeys() {
    const Controls& f = w->controls;
    AppState& s = *w->state;
    struct Case {
      int page;
      UpDown* upDown;
      const int* field;
      Qt::Key key;
      int expected;
    };
    // The upper or right arrow key acts as the upper or right arrow button;
    // Page Up and Page Down take ten of its steps, held at the range.
    const Case cases[] = {
        {0, f.columnsUpDown, &s.columns, Qt::Key_Right, 6},    {0, f.columnsUpDown, &s.columns, Qt::Key_Left, 5},
        {0, f.columnsUpDown, &s.columns, Qt::Key_PageUp, 12},  {0, f.columnsUpDown, &s.columns, Qt::Key_PageDown, 2},
        {0, f.rowsUpDown, &s.rows, Qt::Key_Up, 6},             {0, f.rowsUpDown, &s.rows, Qt::Key_Down, 7},
        {0, f.rowsUpDown, &s.rows, Qt::Key_PageDown, 12},      {0, f.rowsUpDown, &s.rows, Qt::Key_PageUp, 2},
        {1, f.tableWidthUpDown, &w->Sizes().tableWidth, Qt::Key_Right, 421},
        {1, f.tableWidthUpDown, &w->Sizes().tableWidth, Qt::Key_PageDown, 411},
        {1, f.tableHeightUpDown, &w->Sizes().tableHeight, Qt::Key_Up, 214},
        {1, f.tableHeightUpDown, &w->Sizes().tableHeight, Qt::Key_PageDown, 224},
        {1, f.cellWidthUpDown, &w->Sizes().cellWidth, Qt::Key_Left, 79},
        {1, f.cellWidthUpDown, &w->Sizes().cellWidth, Qt::Key_PageUp, 89},
        {1, f.cellHeightUpDown, &w->Sizes().cellHeight, Qt::Key_Down, 25},
        {1, f.cellHeightUpDown, &w->Sizes().cellHeight, Qt::Key_PageDown, 30},
        {1, f.fontSizeUpDown, &w->Sizes().fontSize, Qt::Key_Up, 11},
        {1, f.fontSizeUpDown, &w->Sizes().fontSize, Qt::Key_PageDown, 1},
    };
    for (const Case& c : cases) {
      w->SwitchToPage(c.page);
      c.upDown->setFocus(Qt::TabFocusReason);
      QVERIFY(c.upDown->hasFocus());
      PressAtKeyboard(c.key);
      QCOMPARE(*c.field, c.expected);
      QCOMPARE(c.upDown->Position(), c.expected);
    }
    QCOMPARE(f.columnsEdit->text(), QString("2"));
    QCOMPARE(f.totalDesksEdit->text(), QString("4"));  // 2 columns × 2 rows
    QCOMPARE(f.seatGridView->font().pixelSize(), PointsToPixels(1));
  }

  void testTabLeavesEachGridAndFollowsTheReadingOrder() {
    const Controls& f = w->controls;
    AppState& s = *w->state;
    s.canCheck = s.canShowDuplicates = s.canSaveEntries = s.canPaste = s.canChooseRuby = true;
    w->window->ShowAll();

    QTabBar* tabs = f.pages->tabBar();
    tabs->setFocus(Qt::TabFocusReason);
    CheckPageOrder(FocusChainFrom(tabs), {tabs, f.titleEdit, f.columnsUpDown, f.rowsUpDown, f.fullNameRadio,
                                          f.withRubyRadio});

    w->SwitchToPage(1);
    tabs->setFocus(Qt::TabFocusReason);
    CheckPageOrder(FocusChainFrom(tabs),
                   {tabs, f.seatGridView, f.numberSeatsButton, f.saveSeatNumbersButton,
                    f.loadSeatNumbersButton, f.tableWidthUpDown, f.cellWidthUpDown, f.fontSizeUpDown,
                    f.tableHeightUpDown, f.cellHeightUpDown, f.clearSeatGridButton, f.entryListView,
                    f.checkSeatNumbersButton, f.showDuplicatesButton, f.clearEntryListButton,
                    f.saveNumberNamesButton, f.loadNumberNamesButton, f.pasteButton});

    // Tab in an open cell editor keeps what was typed and leaves the grid too.
    w->ClickDesk(0, 0);
    QTest::keyClick(f.seatGridView, Qt::Key_F2);
    Type(QApplication::focusWidget(), QStringLiteral("501"));
    PressAtKeyboard(Qt::Key_Tab);
    QCOMPARE(w->Desk(0, 0), std::string("501"));
    QCOMPARE(QApplication::focusWidget(), f.numberSeatsButton);
    w->ClickEntry(1, 1);
    QTest::keyClick(f.entryListView, Qt::Key_F2);
    Type(QApplication::focusWidget(), QStringLiteral("7"));
    PressAtKeyboard(Qt::Key_Backtab);
    QCOMPARE(w->Entry(1, 1), std::string("7"));
    QCOMPARE(QApplication::focusWidget(), f.clearSeatGridButton);
  }

  void testKeypadDeleteEmptiesACellInBothGrids() {
    w->state->roster.push_back(Student{"1", Cp932Literal(u8"山田　太郎")});
    w->state->studentCount = 1;
    ShowRoster(*w->state);
    w->window->ShowAll();
    w->SwitchToPage(1);
    w->TypeIntoDesk(1, 1, "500");
    w->TypeIntoEntry(1, 1, "12");
    w->ClickDesk(1, 1);
    PressAtKeyboard(Qt::Key_Delete, Qt::KeypadModifier);  // NumLock off: the keypad's Del
    QCOMPARE(w->Desk(1, 1), std::string());
    w->ClickEntry(2, 1);
    PressAtKeyboard(Qt::Key_Delete, Qt::KeypadModifier);
    QCOMPARE(w->Entry(1, 1), std::string());
  }

  void testNoWheelKeyOrDragScrollsASeatGridThatFits() {
    w->state->columns = w->state->rows = 12;
    w->SwitchToPage(1);  // the grid takes the 12 × 12 of the settings, its cells narrowed to fit
    SeatGridView* grid = w->controls.seatGridView;
    QCOMPARE(w->controls.seatGridModel->columnCount(), 12);
    auto atTopLeft = [&] {
      return grid->indexAt(QPoint(1, 1)) == w->controls.seatGridModel->index(0, 0) &&
             grid->columnViewportPosition(0) == 0 && grid->rowViewportPosition(0) == 0;
    };
    Wheel(grid->viewport(), {-120, 0});               // a tilted wheel
    Wheel(grid->viewport(), {0, -120});               // the wheel itself
    Wheel(grid->viewport(), {-40, -40}, {-30, -30});  // a touchpad
    QVERIFY(atTopLeft());
    w->ClickDesk(0, 0);
    for (Qt::Key key : {Qt::Key_Right, Qt::Key_End, Qt::Key_PageDown, Qt::Key_Down}) {
      for (int i = 0; i < 12; ++i) PressAtKeyboard(key);
    }
    PressAtKeyboard(Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(grid->currentIndex(), w->controls.seatGridModel->index(11, 11));  // the keys still move the desk
    QVERIFY(atTopLeft());
    // Selecting by dragging past the edges.
    QWidget* cells = grid->viewport();
    QTest::mousePress(cells, Qt::LeftButton, {}, w->DeskCentre(0, 0));
    QTest::mouseMove(cells, QPoint(cells->width() + 40, cells->height() + 40));
    QTest::qWait(300);
    QTest::mouseRelease(cells, Qt::LeftButton, {}, QPoint(cells->width() - 2, cells->height() - 2));
    QVERIFY(atTopLeft());
    w->SwitchToPage(0);
    w->SwitchToPage(1);
    QVERIFY(atTopLeft());

    // The entry list scrolls up and down only.
    EntryListView* list = w->controls.entryListView;
    list->setColumnWidth(2, 300);  // widened by dragging its border
    Wheel(list->viewport(), {-120, 0});
    QTest::keyClick(list, Qt::Key_Right);
    QCOMPARE(list->horizontalScrollBar()->value(), 0);
    QCOMPARE(list->columnViewportPosition(0), 0);
  }

  void testTheCurrentDeskShowsADottedFrameWhileTheGridHasTheFocus() {
    w->SwitchToPage(1);
    SeatGridView* grid = w->controls.seatGridView;
    w->ClickDesk(1, 1);
    PressAtKeyboard(Qt::Key_Right);
    const QRect cell = grid->visualRect(w->controls.seatGridModel->index(1, 2));
    auto frameDots = [&](const QImage& picture) {
      // Dark dots along the cell's inner edges, grey between them.
      int dark = 0, grey = 0;
      for (int x = cell.left() + 1; x < cell.right(); ++x) {
        for (int y : {cell.top() + 1, cell.bottom() - 1}) {
          const QColor c = picture.pixel(x, y);
          dark += IsInk(c.rgb());
          grey += c == QColor(128, 128, 128);
        }
      }
      return QPair<int, int>(dark, grey);
    };
    const auto focused = frameDots(grid->viewport()->grab().toImage());
    QVERIFY2(focused.first > cell.width() / 2, qPrintable(QString::number(focused.first)));
    QVERIFY2(focused.second > cell.width() / 2, "dotted, not a solid line");

    w->controls.numberSeatsButton->setFocus();
    QApplication::processEvents();
    QCOMPARE(frameDots(grid->viewport()->grab().toImage()).first, 0);
  }

  void testCellTextsAreNeitherShortenedNorOutOfLine() {
    w->state->roster.push_back(Student{"1", Cp932Literal(u8"山田　太郎")});
    w->state->roster.push_back(Student{"2", Cp932Literal(u8"佐藤　花子")});
    w->state->studentCount = 2;
    ShowRoster(*w->state);
    w->window->ShowAll();
    w->SwitchToPage(1);
    EntryListView* list = w->controls.entryListView;
    w->TypeIntoEntry(1, 1, "600");  // a reserved student's number in the 22-pixel column
    w->TypeIntoEntry(1, 2, "2");
    w->state->entryList.Set(2, 2, "2");  // the same text in all three cells of the row
    w->window->ShowAll();

    w->ClickEntry(2, 1);  // the current cell in another row
    for (bool focused : {true, false}) {
      if (focused) {
        list->setFocus();
      } else {
        w->controls.numberSeatsButton->setFocus();
      }
      QApplication::processEvents();
      const QRect cell = list->visualRect(w->controls.entryListModel->index(0, 1));
      std::vector<DrawnText> inCell;
      for (const DrawnText& drawn : TextsDrawnBy(list->viewport())) {
        if (cell.contains(drawn.advanceBox.center().toPoint())) inCell.push_back(drawn);
      }
      QCOMPARE(JoinedText(inCell), QString("600"));
      for (const DrawnText& drawn : inCell) {
        QVERIFY2(QRectF(cell).contains(drawn.inkBox), qPrintable(QString("ink %1..%2 in cell %3..%4")
                                                                   .arg(drawn.inkBox.left()).arg(drawn.inkBox.right())
                                                                   .arg(cell.left()).arg(cell.right())));
      }

      // Row 2 shows "2" in the number, seat and name columns: one line of ink.
      const QImage picture = list->viewport()->grab().toImage();
      const auto numberInk = InkRows(picture, list->visualRect(w->controls.entryListModel->index(1, 0)));
      for (int column : {1, 2}) {
        const auto ink = InkRows(picture, list->visualRect(w->controls.entryListModel->index(1, column)));
        // The same baseline; a rasteriser that places glyphs at fractions of
        // a pixel across (Windows') may add a faint top row to one of them.
        QCOMPARE(ink.second, numberInk.second);
        QVERIFY2(std::abs(ink.first - numberInk.first) <= 1,
                 qPrintable(QStringLiteral("ink from row %1 beside ink from row %2").arg(ink.first).arg(numberInk.first)));
      }
    }

    // The seat grid's narrowest cells hold three digits at the largest font.
    w->state->seatGrid.Set(0, 0, "600");
    w->SetSizes(40, 12);
    w->window->ShowAll();
    w->controls.seatGridView->SetCellSize(40, 24);
    const QRect desk = w->controls.seatGridView->visualRect(w->controls.seatGridModel->index(0, 0));
    std::vector<DrawnText> onDesk;
    for (const DrawnText& drawn : TextsDrawnBy(w->controls.seatGridView->viewport())) {
      if (desk.contains(drawn.advanceBox.center().toPoint())) onDesk.push_back(drawn);
    }
    QCOMPARE(JoinedText(onDesk), QString("600"));
    for (const DrawnText& drawn : onDesk) QVERIFY(QRectF(desk).contains(drawn.inkBox));
  }

  void testHelpWindowsHaveNoEmptyBandBelowOrBeside() {
    // The layout's window sizes count the frame and title bar, so the inside
    // ends a few pixels beyond the last control, not a frame's width further.
    auto bands = [](QWidget* window) {
      QRect used;
      for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (child->isVisibleTo(window)) used |= child->geometry();
      }
      return QPoint(window->width() - used.right() - 1, window->height() - used.bottom() - 1);
    };
    ManualWindow manual;
    AboutWindow about;
    manual.show();
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    const QPoint manualBands = bands(&manual), aboutBands = bands(&about);
    about.hide();
    QTest::keyClick(about.backButton, Qt::Key_K, Qt::AltModifier);
    about.show();
    QTest::mouseClick(&about, Qt::RightButton, {}, QPoint(about.width() - 3, about.height() - 3));
    QVERIFY(about.animationPanel->isVisible());
    const QPoint wideAboutBands = bands(&about);
    for (QPoint band : {manualBands, aboutBands, wideAboutBands}) {
      QVERIFY2(band.x() >= 0 && band.x() <= 6 && band.y() >= 0 && band.y() <= 6,
               qPrintable(QString("right %1, bottom %2").arg(band.x()).arg(band.y())));
    }
  }

  void testTheMascotsClearedPictureShowsWhatItStandsOn() {
    MascotPanel* mascot = w->controls.mascotPanel;
    const QImage frame = QImage(QStringLiteral(":/kumoza/mascot0.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!frame.isNull());
    for (int page : {0, 1}) {
      w->SwitchToPage(page);
      const QRect where(mascot->mapTo(w->window.get(), mascot->picture->pos()), frame.size());
      const QImage shown = w->window->grab(where).toImage();
      mascot->hide();
      const QImage beneath = w->window->grab(where).toImage();
      mascot->show();
      int cleared = 0;
      for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
          if (qAlpha(frame.pixel(x, y)) != 0) continue;
          ++cleared;
          QCOMPARE(QColor(shown.pixel(x, y)), QColor(beneath.pixel(x, y)));
        }
      }
      QVERIFY(cleared > 0);
    }
  }

 private:
  // A page's controls come first and in this order; what Tab visits after
  // them lies outside the pages (the window's foot).
  void CheckPageOrder(const QList<QWidget*>& chain, const QList<QWidget*>& page) {
    QCOMPARE(chain.mid(0, page.size()), page);
    for (QWidget* after : chain.mid(page.size())) {
      QVERIFY2(!w->controls.pages->isAncestorOf(after), qPrintable(after->accessibleName()));
    }
  }

  // The controls Tab visits from `first` until it comes back to it.
  static QList<QWidget*> FocusChainFrom(QWidget* first) {
    QList<QWidget*> chain{first};
    for (int i = 0; i < 40; ++i) {
      PressAtKeyboard(Qt::Key_Tab);
      QWidget* now = QApplication::focusWidget();
      if (now == first || now == nullptr) break;
      chain << now;
    }
    return chain;
  }

  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestWindowKeysAndLooks)
#include "test_window_keys_and_looks.moc"
