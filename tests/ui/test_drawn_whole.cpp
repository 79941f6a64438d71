// Every text of the main window as the teacher sees it, with the largest
// classroom: a 12 × 12 grid with three-digit numbers, 38 students with long
// names. Each cell and each caption is painted and its text recorded with the
// font it was drawn in; a caption must be all there, never shortened, and lie
// inside the rectangle it was given, unless it truly does not fit there; a
// cell's text lies inside its cell, all there, or, where it does not fit, its
// beginning with an ellipsis where it is cut.

#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>

#include "DrawnText.h"
#include "MainWindowHarness.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatNumbering.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// Long names: most fill the 80-pixel name column, a few are wider than it.
const char8_t* const kNames[] = {
    u8"長谷川　真由", u8"佐々木　健太", u8"五十嵐　美咲", u8"小野寺　翔太", u8"宇佐美　彩花",
    u8"長谷川　真由美", u8"勅使河原　亮", u8"東海林　大輔", u8"日比野　結衣", u8"早乙女　光",
};

QString WithoutMnemonic(QString text) { return text.remove(QLatin1Char('&')); }

QString Describe(const QString& what, const std::vector<DrawnText>& texts, const QRectF& room) {
  QString line = QString("%1: drawn \"%2\" in %3,%4 %5x%6 —").arg(what, JoinedText(texts))
                     .arg(room.left()).arg(room.top()).arg(room.width()).arg(room.height());
  for (const DrawnText& drawn : texts) {
    line += QString(" [%1 ink %2,%3 %4x%5]").arg(drawn.text).arg(drawn.inkBox.left()).arg(drawn.inkBox.top())
                .arg(drawn.inkBox.width()).arg(drawn.inkBox.height());
  }
  return line;
}

}  // namespace

class TestDrawnWhole : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() {
    w = std::make_unique<MainWindowHarness>();
    AppState& s = *w->state;
    for (int i = 0; i < 38; ++i) {
      s.roster.push_back(Student{std::to_string(i + 1), Cp932Literal(kNames[i % std::size(kNames)])});
    }
    s.studentCount = 38;
    s.canShowRoster = s.canOutput = s.canChooseRuby = true;
    ShowRoster(s);
    s.columns = s.rows = 12;
    s.totalDesks = 144;
    s.title = Cp932Literal(u8"３年１２組　座席表（１２月１７日～）");
    w->window->ShowAll();
  }
  void cleanup() {
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testEveryCaptionOfTheSettingsPageIsDrawnWhole() {
    w->MoveMouseOver(w->controls.bannerPanel, {200, 8});  // brings out "くもざ"
    QVERIFY(w->controls.bannerReadingLabel->isVisible());
    CheckCaptionsOf(w->controls.settingsPage);
    CheckWindowFrameCaptions();
  }

  void testEveryCaptionAndCellOfThePlacementPageIsDrawnWhole() {
    AppState& s = *w->state;
    w->SwitchToPage(1);  // the seat grid becomes 12 × 12
    s.seatGrid.Set(0, 0, "600");
    s.seatGrid.Set(4, 0, "601");
    s.seatGrid.Set(2, 3, "500");
    NumberSeats(s, w->clock);  // 1 .. 141 on the other desks
    for (int i = 1; i <= 38; ++i) s.entryList.Set(1, i, std::to_string(i <= 2 ? 600 + i : 100 + i));
    w->window->ShowAll();
    MainWindowHarness::Settle();

    CheckCaptionsOf(w->controls.placementPage);
    CheckWindowFrameCaptions();
    CheckSeatGridCells();
    CheckEntryListCells();  // the list unfocused
    w->controls.entryListView->setFocus();
    QApplication::processEvents();
    CheckEntryListCells();  // focused, the current cell highlighted
    w->controls.entryListView->scrollToBottom();
    QApplication::processEvents();
    CheckEntryListCells();  // the last students

    // The narrowest cells still hold three digits in a larger font.
    w->SetSizes(40, 12);
    w->controls.seatGridView->SetCellSize(40, 24);
    w->window->ShowAll();
    CheckSeatGridCells();
  }

 private:
  // A text that fits its room lies inside it; one that does not fit is still
  // drawn whole, starting inside the room and cut only at its edge.
  void Check(const QString& what, const QString& expected, const std::vector<DrawnText>& texts, const QRectF& room) {
    if (expected.trimmed().isEmpty()) return;
    if (JoinedText(texts) != expected) {
      problems << Describe(what + " (shortened or missing)", texts, room);
      return;
    }
    const QRectF ink = QFontMetricsF(texts.front().font).tightBoundingRect(expected);
    const bool fits = ink.width() <= room.width() && ink.height() <= room.height();
    for (const DrawnText& drawn : texts) {
      const QRectF drawnInk = drawn.inkBox.adjusted(0.5, 0.5, -0.5, -0.5);  // the ink's anti-aliased rim
      const bool inside = room.contains(drawnInk) && drawn.clip.contains(drawnInk.intersected(room));
      const bool startsInside = drawnInk.left() >= room.left() && drawnInk.top() >= room.top() &&
                                drawnInk.bottom() <= room.bottom();
      if (fits ? !inside : !startsInside) problems << Describe(what, texts, room);
    }
  }

  // A cell's text fits whole inside the cell; one that does not fit shows
  // its beginning and an ellipsis, inside the cell too.
  void CheckCell(const QString& what, const QString& expected, const std::vector<DrawnText>& texts, const QRectF& room) {
    if (expected.trimmed().isEmpty()) return;
    const QString shown = JoinedText(texts);
    if (texts.empty()) {
      problems << Describe(what + " (missing)", texts, room);
      return;
    }
    const QRectF ink = QFontMetricsF(texts.front().font).tightBoundingRect(expected);
    const bool fits = ink.width() <= room.width() && ink.height() <= room.height();
    const bool cutWithEllipsis = shown.endsWith(QChar(0x2026)) && expected.startsWith(shown.chopped(1));
    if (fits ? shown != expected : !cutWithEllipsis) {
      problems << Describe(what + (fits ? " (shortened or missing)" : " (cut without an ellipsis)"), texts, room);
      return;
    }
    for (const DrawnText& drawn : texts) {
      const QRectF drawnInk = drawn.inkBox.adjusted(0.5, 0.5, -0.5, -0.5);  // the ink's anti-aliased rim
      if (!room.contains(drawnInk) || !drawn.clip.contains(drawnInk.intersected(room))) {
        problems << Describe(what, texts, room);
      }
    }
  }

  void CheckCaptionsOf(QWidget* page) {
    for (QWidget* widget : page->findChildren<QWidget*>()) {
      if (!widget->isVisible()) continue;
      if (auto* label = qobject_cast<QLabel*>(widget)) {
        const int frame = label->frameWidth();
        Check("label " + label->text(), label->text(), TextsDrawnBy(label),
              label->rect().adjusted(frame, frame, -frame, -frame));
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        Check("button " + button->text(), WithoutMnemonic(button->text()), TextsDrawnBy(button), button->rect());
      } else if (auto* box = qobject_cast<QLineEdit*>(widget)) {
        Check("box " + box->accessibleName(), box->text(), TextsDrawnBy(box), box->rect());
      } else if (auto* header = qobject_cast<QHeaderView*>(widget)) {
        const std::vector<DrawnText> drawn = TextsDrawnBy(header->viewport());
        for (int section = 0; section < header->count(); ++section) {
          const QRect room(header->sectionViewportPosition(section), 0, header->sectionSize(section),
                           header->viewport()->height());
          const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
          Check("header " + text, text, Within(drawn, room), room);
        }
      }
    }
  }

  void CheckWindowFrameCaptions() {
    QTabBar* tabs = w->controls.pages->tabBar();
    const std::vector<DrawnText> tabTexts = TextsDrawnBy(tabs);
    for (int tab = 0; tab < tabs->count(); ++tab) {
      Check("tab " + tabs->tabText(tab), WithoutMnemonic(tabs->tabText(tab)), Within(tabTexts, tabs->tabRect(tab)),
            tabs->tabRect(tab));
    }
    QMenuBar* menus = w->window->menuBar();
    const std::vector<DrawnText> menuTexts = TextsDrawnBy(menus);
    for (QAction* action : menus->actions()) {
      const QRect room = menus->actionGeometry(action);
      if (action->isSeparator() || room.isEmpty()) continue;
      Check("menu " + action->text(), WithoutMnemonic(action->text()), Within(menuTexts, room), room);
    }
  }

  void CheckSeatGridCells() {
    SeatGridView* grid = w->controls.seatGridView;
    const std::vector<DrawnText> drawn = TextsDrawnBy(grid->viewport());
    int checked = 0;
    for (int row = 0; row < 12; ++row) {
      for (int column = 0; column < 12; ++column) {
        const QModelIndex desk = w->controls.seatGridModel->index(row, column);
        const QRect room = grid->visualRect(desk);
        if (!grid->viewport()->rect().contains(room)) continue;  // cut off by the table's edge
        CheckCell(QString("desk %1,%2").arg(column).arg(row), desk.data().toString(), Within(drawn, room), room);
        ++checked;
      }
    }
    if (checked < 10) problems << QString("only %1 desks visible").arg(checked);
  }

  void CheckEntryListCells() {
    EntryListView* list = w->controls.entryListView;
    const std::vector<DrawnText> drawn = TextsDrawnBy(list->viewport());
    int checked = 0;
    for (int row = 0; row < 38; ++row) {
      for (int column = 0; column < 3; ++column) {
        const QModelIndex cell = w->controls.entryListModel->index(row, column);
        const QRect room = list->visualRect(cell);
        if (!list->viewport()->rect().contains(room)) continue;  // scrolled out of view
        CheckCell(QString("entry %1,%2").arg(column).arg(row + 1), cell.data().toString(), Within(drawn, room), room);
        ++checked;
      }
    }
    if (checked < 30) problems << QString("only %1 list cells visible").arg(checked);
  }

  // The texts whose pen position lies in a room.
  static std::vector<DrawnText> Within(const std::vector<DrawnText>& texts, const QRect& room) {
    std::vector<DrawnText> inside;
    for (const DrawnText& drawn : texts) {
      const QPointF start(drawn.advanceBox.left() + 1, drawn.advanceBox.center().y());
      if (QRectF(room).contains(start)) inside.push_back(drawn);
    }
    return inside;
  }

  std::unique_ptr<MainWindowHarness> w;
  QStringList problems;
};

QTEST_MAIN(TestDrawnWhole)
#include "test_drawn_whole.moc"
