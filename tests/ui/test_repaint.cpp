// What the grids repaint after a command: the cells whose text changed, once,
// and the screen then shows exactly what the grids draw afresh; a cell's text
// drawn from its kept layout has the pixels of the text drawn directly.

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "MainWindowHarness.h"
#include "support/Files.h"
#include "ui/looks/Faces.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

const std::u8string_view kRoster = u8"%,番,姓名,姓,名,せい,めい\n"
                                   u8"$,1,山田　太郎,山田,太郎,やまだ,たろう\n"
                                   u8"$,2,佐藤　花子,佐藤,花子,さとう,はなこ\n"
                                   u8"$,3,鈴木　一郎,鈴木,一郎,すずき,いちろう\n";

// The paints a widget gets, with their regions.
class PaintRecorder : public QObject {
 public:
  explicit PaintRecorder(QWidget* widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) regions.push_back(static_cast<QPaintEvent*>(event)->region());
    return false;
  }
  std::vector<QRegion> regions;
};

// What the window's backing store holds for `widget`: the pixels on screen.
QImage OnScreen(QWidget* widget) {
  QWidget* window = widget->window();
  const QPoint at = widget->mapTo(window, QPoint(0, 0));
  const QPixmap shot =
      window->windowHandle()->screen()->grabWindow(window->winId(), at.x(), at.y(), widget->width(), widget->height());
  return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

// The widget drawn afresh, now.
QImage DrawnAfresh(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The text drawn by QPainter itself, where a cell puts it; a text too wide
// for the cell cut with an ellipsis.
void DrawDirectly(QPainter* painter, const QRect& cell, const QString& whole, const QFont& font, const QColor& colour,
                  bool centred, int indent) {
  const QFontMetrics metrics(font);
  QString text = whole;
  if (metrics.tightBoundingRect(whole).width() > cell.width()) {
    text = metrics.elidedText(whole, Qt::ElideRight, cell.width());
    if (text.isEmpty()) text = QString(QChar(0x2026));
  }
  const int w = metrics.horizontalAdvance(text), h = metrics.height();
  int x = centred ? cell.left() + cell.width() / 2 - w / 2 : cell.left() + indent;
  const QRect ink = metrics.tightBoundingRect(text);
  if (ink.width() <= cell.width()) {
    x = std::clamp(x, cell.left() - ink.left(), cell.left() + cell.width() - ink.left() - ink.width());
  }
  const int y = cell.top() + cell.height() / 2 - h / 2;
  painter->save();
  painter->setClipRect(cell, Qt::IntersectClip);
  painter->setFont(font);
  painter->setPen(colour);
  painter->drawText(QPoint(x, y + metrics.ascent()), text);
  painter->restore();
}

}  // namespace

class TestRepaint : public QObject {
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

  // A whole seat change, step by step: after each step the screen shows
  // every cell of both grids as they are drawn afresh, so no changed cell
  // keeps its old text on screen.
  void testAfterEveryCommandTheScreenShowsTheGridsAsTheyAre() {
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    auto check = [&](const char* step) {
      MainWindowHarness::Settle();
      for (QWidget* cells : {f.seatGridView->viewport(), f.entryListView->viewport()}) {
        const QImage screen = OnScreen(cells), afresh = DrawnAfresh(cells);
        QVERIFY2(!screen.isNull(), step);
        QVERIFY2(screen == afresh, qPrintable(QString::fromUtf8(step) + QStringLiteral(": ") + cells->parent()->objectName()));
      }
    };
    check("start");
    w->Press(f.numberSeatsButton);
    check("numbered");
    w->Press(f.clearSeatGridButton);
    check("cleared");
    w->Choose(f.undoAction);
    check("clearing taken back");
    w->Choose(f.redoAction);
    check("cleared again");
    w->Choose(f.undoAction);
    check("clearing taken back again");
    w->ClickDesk(2, 3);
    w->PressKey(f.seatGridView, Qt::Key_Delete);
    check("a desk emptied");
    w->TypeIntoDesk(2, 3, QStringLiteral("12"));
    check("a desk typed into");
    w->Choose(f.undoAction);
    check("the typing taken back");
    w->platform->openAnswers.push_back(folder / "class.csv");
    w->Choose(f.openRosterAction);
    w->Choose(f.showRosterAction);
    check("the roster shown");
    w->TypeIntoEntry(1, 1, "3");
    w->TypeIntoEntry(1, 2, "1");
    w->TypeIntoEntry(1, 3, "9");
    check("numbers entered");
    w->platform->saveChoiceAnswers.push_back(SaveChoice::Discard);  // the typed numbers may go
    w->Press(f.clearEntryListButton);
    check("the list cleared");
    w->Choose(f.undoAction);
    check("the clearing of the list taken back");
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 7; ++r) w->state->seatGrid.Set(c, r, std::to_string(r * 5 + c + 1));
    f.window->ShowAll();
    check("desks numbered in order");
    w->Press(f.checkSeatNumbersButton);
    w->Choose(f.assembleChartAction);
    check("the chart made");
    w->ClickDesk(2, 0, Qt::ControlModifier);
    check("a name cut");
    w->ClickDesk(4, 6);
    w->PressKey(f.seatGridView, Qt::Key_Delete);
    w->ClickDesk(4, 6);
    check("the name placed");
    w->Choose(f.undoAction);
    w->Choose(f.undoAction);
    w->Choose(f.undoAction);
    check("the moves taken back");
  }

  // One desk changed: the seat grid repaints that desk alone, once, and the
  // entry list nothing; a command that changes no cell repaints no cell; one
  // that changes every desk repaints the grid once.
  void testACommandRepaintsTheCellsItChangedOnce() {
    const Controls& f = w->controls;
    w->platform->openAnswers.push_back(folder / "class.csv");
    w->Choose(f.openRosterAction);
    w->Choose(f.showRosterAction);
    w->SwitchToPage(1);
    w->Press(f.numberSeatsButton);
    w->ClickDesk(1, 2);
    MainWindowHarness::Settle();
    PaintRecorder seats(f.seatGridView->viewport()), entries(f.entryListView->viewport());

    w->PressKey(f.seatGridView, Qt::Key_Delete);
    MainWindowHarness::Settle();
    QCOMPARE(w->Desk(1, 2), std::string());
    const QRect desk = f.seatGridView->visualRect(f.seatGridModel->index(2, 1));
    QCOMPARE(seats.regions.size(), std::size_t{1});
    QVERIFY2(desk.adjusted(-1, -1, 1, 1).contains(seats.regions[0].boundingRect()),
             qPrintable(QStringLiteral("repainted %1,%2 %3x%4")
                            .arg(seats.regions[0].boundingRect().x())
                            .arg(seats.regions[0].boundingRect().y())
                            .arg(seats.regions[0].boundingRect().width())
                            .arg(seats.regions[0].boundingRect().height())));
    QVERIFY(entries.regions.empty());

    seats.regions.clear();
    // Clicked without taking the focus from the grid, whose current desk would repaint.
    f.checkSeatNumbersButton->click();  // tells of the missing numbers; nothing in either grid changes
    MainWindowHarness::Settle();
    QCOMPARE(w->platform->messages.size(), std::size_t{1});
    QVERIFY(seats.regions.empty());
    QVERIFY(entries.regions.empty());

    f.clearSeatGridButton->click();
    MainWindowHarness::Settle();
    QCOMPARE(seats.regions.size(), std::size_t{1});
    QVERIFY(seats.regions[0].boundingRect().contains(f.seatGridView->visualRect(f.seatGridModel->index(0, 0))));
    QVERIFY(seats.regions[0].boundingRect().contains(f.seatGridView->visualRect(f.seatGridModel->index(6, 4))));
    QVERIFY(entries.regions.empty());
  }

  // The cells keep each text laid out; drawing it again from there puts the
  // same pixels where QPainter would draw the text itself, in every face and
  // size the grids use, centred or indented, fitting or cut with an ellipsis.
  void testACellTextDrawnFromItsKeptLayoutHasThePixelsOfTheTextDrawnDirectly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<bool>("centred");
    QTest::addColumn<int>("indent");
    const QRect wide(3, 2, 80, 24), narrow(5, 4, 18, 16);
    QTest::newRow("seat number") << QStringLiteral("123") << Gothic(13) << wide << true << 0;
    QTest::newRow("name, centred") << Q(u8"山田　太郎") << Gothic(13) << wide << true << 0;
    QTest::newRow("name, bold") << Q(u8"髙橋　陽菜") << Gothic(16, true) << wide << true << 0;
    QTest::newRow("name, indented") << Q(u8"佐藤　花子") << Gothic(12) << wide << false << 2;
    QTest::newRow("half-width kana and digits") << Q(u8"ﾔﾏﾀﾞ 12") << Gothic(12) << wide << false << 2;
    QTest::newRow("number, narrow cell") << QStringLiteral("500") << Gothic(12) << narrow << false << 2;
    QTest::newRow("name cut") << Q(u8"鈴木　一郎") << Gothic(12) << narrow << true << 0;
    QTest::newRow("name cut, wider cell") << Q(u8"勅使河原　慎之介") << Gothic(13) << QRect(3, 2, 60, 24) << true << 0;
    QTest::newRow("mincho") << Q(u8"重複番号表示") << Mincho(12) << wide << true << 0;
    QTest::newRow("small face") << Q(u8"888漢字") << Gothic(5) << narrow << true << 0;
  }
  void testACellTextDrawnFromItsKeptLayoutHasThePixelsOfTheTextDrawnDirectly() {
    QFETCH(QString, text);
    QFETCH(QFont, font);
    QFETCH(QRect, cell);
    QFETCH(bool, centred);
    QFETCH(int, indent);
    auto picture = [&](bool direct) {
      QImage image(100, 32, QImage::Format_RGB32);
      image.fill(QColor(128, 128, 128));
      QPainter painter(&image);
      if (direct) {
        DrawDirectly(&painter, cell, text, font, QColor(255, 255, 0), centred, indent);
      } else {
        DrawCellText(&painter, cell, text, font, QColor(255, 255, 0), centred, indent);
      }
      return image;
    };
    const QImage direct = picture(true);
    QImage blank(direct.size(), direct.format());
    blank.fill(QColor(128, 128, 128));
    QVERIFY(direct != blank);  // the text left ink to compare
    QVERIFY(picture(false) == direct);  // laid out now
    QVERIFY(picture(false) == direct);  // from the kept layout
  }

 private:
  std::unique_ptr<MainWindowHarness> w;
  TempFolder folder;
};

QTEST_MAIN(TestRepaint)
#include "test_repaint.moc"
