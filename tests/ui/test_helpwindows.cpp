// The manual and about windows, the mascot and the program's pictures,
// driven through their real widgets.

#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QtTest>

#include "core/AppState.h"
#include "core/Random.h"
#include "core/Sjis.h"
#include "ui/Application.h"
#include "ui/Assets.h"
#include "ui/Mascot.h"
#include "ui/UAbout.h"
#include "ui/UManual.h"

using namespace kumoza;

namespace {

QImage ImageOf(const QLabel* label) { return label->pixmap().toImage(); }

QImage Resource(const QString& name) { return QImage(QStringLiteral(":/kumoza/") + name); }

// An empty spot of the about window's own surface, right of "戻る".
const QPoint AboutSurface(150, 135);

}  // namespace

class TestHelpWindows : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();

  // Pictures.
  void testPicturesHaveTheirSizesAndTransparency();
  void testCharacterMovesFromFrameToFrame();

  // Manual.
  void testManualWindowLayout();
  void testManualTextHasItsHeadingsInOrder();
  void testManualExampleListsThirtyEightStudents();
  void testManualTextFitsShiftJis();
  void testManualBackButtonClosesIt();

  // About window.
  void testAboutWindowStartsNarrowWithNameAndVersion();
  void testRightClickWithoutKeyShowsNothing();
  void testAltKeyThenRightClickRunsTheAnimation();
  void testAltKeyAloneCounts();
  void testLeftClickClearsTheFlag();
  void testRightClickOnControlsDoesNotCount();
  void testCtrlShowsTheStillPicture();
  void testAltThenCtrlShowsTheStillPicture();
  void testSpeedButtonsWrapAround();
  void testBackResetsSpeedButHidingKeepsIt();
  void testAnimationResumesAtItsFrame();

  // Mascot.
  void testMascotShowsTheFrameOfEachTick();
  void testMascotJumpsAwayInsideTheField();

 private:
  void revealAnimation(Qt::KeyboardModifiers modifiers);

  TForm3* manual = nullptr;
  TForm4* about = nullptr;
};

void TestHelpWindows::init() {
  manual = new TForm3();
  about = new TForm4();
}

void TestHelpWindows::cleanup() {
  delete manual;
  delete about;
}

void TestHelpWindows::revealAnimation(Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(about->BitBtn1, Qt::Key_K, modifiers);
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
}

void TestHelpWindows::testPicturesHaveTheirSizesAndTransparency() {
  struct Set {
    QString pattern;
    int count;
    QSize size;
  };
  const Set sets[] = {
      {QStringLiteral("mascot%1.png"), 5, QSize(33, 33)},
      {QStringLiteral("about%1.png"), 17, QSize(80, 112)},
  };
  QStringList names{QStringLiteral("icon.png")};
  for (const Set& set : sets) {
    for (int i = 0; i < set.count; ++i) {
      const QString name = set.count > 10 ? set.pattern.arg(i, 2, 10, QLatin1Char('0')) : set.pattern.arg(i);
      QCOMPARE(Resource(name).size(), set.size);
      names << name;
    }
  }
  QCOMPARE(Resource(QStringLiteral("icon.png")).size(), QSize(32, 32));
  PrepareApplication(*qApp);
  QCOMPARE(QApplication::windowIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32),
           Resource(QStringLiteral("icon.png")).convertToFormat(QImage::Format_ARGB32));

  for (const QString& name : names) {
    const QImage image = Resource(name).convertToFormat(QImage::Format_ARGB32);
    QVERIFY2(image.hasAlphaChannel(), qPrintable(name));
    int clear = 0;
    int solid = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const int alpha = qAlpha(image.pixel(x, y));
        clear += alpha == 0;
        solid += alpha == 255;
      }
    }
    const int area = image.width() * image.height();
    QVERIFY2(clear > area / 5 && solid > area / 25, qPrintable(name));
  }

  // A cleared picture has the frame's size, and the frame drawn on it shows.
  QCOMPARE(MascotPicture(0).size(), QSize(33, 33));
  QCOMPARE(AboutPicture(AboutAnimation::NoPicture).size(), QSize(80, 112));
  QVERIFY(AboutPicture(3).toImage() != AboutPicture(AboutAnimation::NoPicture).toImage());
}

void TestHelpWindows::testCharacterMovesFromFrameToFrame() {
  // Every frame differs from the one before it, the loop's last from its first too.
  auto differs = [](const QImage& a, const QImage& b) {
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
  };
  for (int i = 0; i < 16; ++i) {
    const QImage a = AboutPicture(i).toImage();
    const QImage b = AboutPicture((i + 1) % 16).toImage();
    QVERIFY2(differs(a, b) > 40, qPrintable(QString::number(i)));
  }
  QVERIFY(differs(AboutPicture(16).toImage(), AboutPicture(0).toImage()) > 200);
  for (int i = 1; i < 5; ++i) QVERIFY(differs(MascotPicture(0).toImage(), MascotPicture(i).toImage()) > 20);
}

void TestHelpWindows::testManualWindowLayout() {
  QCOMPARE(manual->windowTitle(), QStringLiteral("マニュアル"));
  QCOMPARE(manual->minimumSize(), QSize(548, 361));
  QCOMPARE(manual->maximumSize(), QSize(548, 361));
  QCOMPARE(manual->pos(), QPoint(192, 107));
  QVERIFY(!manual->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!manual->windowFlags().testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(manual->Memo1->isReadOnly());
  QCOMPARE(manual->Memo1->size(), QSize(526, 298));
  QCOMPARE(manual->Memo1->palette().color(QPalette::Base), QColor(192, 220, 192));
  QCOMPARE(manual->BitBtn1->text(), QStringLiteral("戻る"));
  QCOMPARE(manual->BitBtn1->geometry(), QRect(4, 308, 64, 25));

  // The text is longer and wider than the box: both ways scroll.
  manual->show();
  QVERIFY(QTest::qWaitForWindowExposed(manual));
  QScrollBar* vertical = manual->Memo1->verticalScrollBar();
  QVERIFY(vertical->maximum() > 100);
  QVERIFY(manual->Memo1->horizontalScrollBar()->isVisible());
  manual->Memo1->setFocus();
  QTest::keyClick(manual->Memo1, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(vertical->value(), vertical->maximum());
  // Scrolled to the end, the closing line is in view.
  const QTextBlock bottom = manual->Memo1->cursorForPosition(QPoint(5, manual->Memo1->viewport()->height() - 4)).block();
  QVERIFY(bottom.blockNumber() >= manual->Memo1->document()->blockCount() - 2);
  QCOMPARE(manual->Memo1->document()->lastBlock().text(), QStringLiteral("以上"));
}

void TestHelpWindows::testManualTextHasItsHeadingsInOrder() {
  const QStringList lines = manual->Memo1->toPlainText().split(QLatin1Char('\n'));
  QVERIFY(lines.size() > 100);
  QCOMPARE(lines[0], QStringLiteral("ミズハネ『クモザ』 Ver.2.02"));
  QCOMPARE(lines[1], QString());
  QCOMPARE(lines[2], QStringLiteral(" "));

  const QStringList headings{
      QStringLiteral("［１］ メニュー構成"),         QStringLiteral("［２］ 「初期設定」画面"),
      QStringLiteral("［３］ 「配置作業」画面"),     QStringLiteral(" その１～左画面"),
      QStringLiteral(" その２～右画面"),             QStringLiteral("［４］ 生徒氏名データファイルの書式"),
      QStringLiteral("% -----　ここから"),           QStringLiteral("% ----- ここまで"),
      QStringLiteral("［５］ 座席表完成までの流れ"),
  };
  qsizetype at = 3;
  for (const QString& heading : headings) {
    const qsizetype found = lines.indexOf(heading, at);
    QVERIFY2(found > at, qPrintable(heading));
    at = found;
  }

  // Every menu item and button the text explains is named in it.
  const QString text = manual->Memo1->toPlainText();
  for (const char16_t* name : {u"生徒氏名読込", u"終了", u"生徒氏名表示", u"座席表作成", u"座席表出力", u"Zaseki.tex",
                               u"マニュアル", u"バージョン情報", u"座席番号発生", u"座席番号保存", u"座席番号読込",
                               u"KujiHiki.tex", u"SekiBan.tex", u"SekiBan.zbn", u"座席番号チェック", u"重複番号表示",
                               u"BanName.csv", u"貼付", u"+--"}) {
    QVERIFY2(text.contains(QString::fromUtf16(name)), qPrintable(QString::fromUtf16(name)));
  }
}

void TestHelpWindows::testManualExampleListsThirtyEightStudents() {
  const QStringList lines = manual->Memo1->toPlainText().split(QLatin1Char('\n'));
  const qsizetype from = lines.indexOf(QStringLiteral("% -----　ここから"));
  const qsizetype to = lines.indexOf(QStringLiteral("% ----- ここまで"));
  QVERIFY(from > 0 && to > from);

  QStringList students;
  for (qsizetype i = from + 1; i < to; ++i) {
    if (lines[i].startsWith(QLatin1Char('$'))) students << lines[i];
  }
  QCOMPARE(students.size(), 38);
  // Aligned columns: the attendance numbers run 1 .. 38, and every line has the
  // same display width up to its last column.
  for (int k = 0; k < 38; ++k) {
    const QStringList columns = students[k].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(columns.value(1), QString::number(k + 1));
    QCOMPARE(students[k].lastIndexOf(QLatin1Char(' ')), students[0].lastIndexOf(QLatin1Char(' ')));
  }
}

void TestHelpWindows::testManualTextFitsShiftJis() {
  const QString text = manual->Memo1->toPlainText();
  QVERIFY(!text.contains(QChar::ReplacementCharacter));
  const std::optional<std::string> bytes = EncodeCp932(text.toStdString());
  QVERIFY2(bytes.has_value(), "a character of the manual has no Shift_JIS code");
  QCOMPARE(QString::fromStdString(DecodeCp932(*bytes)), text);
}

void TestHelpWindows::testManualBackButtonClosesIt() {
  QTimer::singleShot(0, manual, [this] { QTest::mouseClick(manual->BitBtn1, Qt::LeftButton); });
  QCOMPARE(manual->exec(), int(QDialog::Accepted));
  QVERIFY(!manual->isVisible());
}

void TestHelpWindows::testAboutWindowStartsNarrowWithNameAndVersion() {
  QCOMPARE(about->windowTitle(), QStringLiteral("『クモザ』 について"));
  QCOMPARE(about->size(), QSize(280, 176));
  QCOMPARE(about->pos(), QPoint(320, 97));
  QCOMPARE(about->Memo1->toPlainText(), QStringLiteral("ミズハネ\n 『クモザ』 Ver.2.02"));
  QVERIFY(about->Memo1->isReadOnly());
  QCOMPARE(about->Memo1->palette().color(QPalette::Base), QColor(Qt::yellow));
  QCOMPARE(about->Memo1->palette().color(QPalette::Text), QColor(Qt::blue));
  QVERIFY(!about->Panel2->isVisibleTo(about));
  QVERIFY(!about->Timer1->isActive());
  QCOMPARE(about->Timer1->interval(), 100);
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

void TestHelpWindows::testRightClickWithoutKeyShowsNothing() {
  about->show();
  QTest::keyClick(about->BitBtn1, Qt::Key_K);  // a plain key sets no flag
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  QCOMPARE(about->width(), 280);
  QVERIFY(!about->Panel2->isVisible());
  QVERIFY(!about->Timer1->isActive());
}

void TestHelpWindows::testAltKeyThenRightClickRunsTheAnimation() {
  about->show();
  QVERIFY(QTest::qWaitForWindowExposed(about));
  revealAnimation(Qt::AltModifier);
  QCOMPARE(about->width(), 378);
  QCOMPARE(about->height(), 176);
  QVERIFY(about->Panel2->isVisible());
  QVERIFY(about->BitBtn2->isVisible());
  QVERIFY(about->BitBtn3->isVisible());
  QVERIFY(about->Timer1->isActive());
  QCOMPARE(about->Animation().aboutAltFlag, 0);

  // The real timer moves the picture on.
  QTRY_VERIFY_WITH_TIMEOUT(about->Animation().aboutFrame >= 2, 3000);
  QCOMPARE(ImageOf(about->Image1), AboutPicture(about->Animation().picture).toImage());
}

void TestHelpWindows::testAltKeyAloneCounts() {
  about->show();
  QTest::keyClick(about->Memo1, Qt::Key_Alt);  // the modifier key itself, the text box focused
  QCOMPARE(about->Animation().aboutAltFlag, 1);
  QTest::keyClick(about->BitBtn1, Qt::Key_Control);
  QCOMPARE(about->Animation().aboutCtrlFlag, 1);
}

void TestHelpWindows::testLeftClickClearsTheFlag() {
  about->show();
  QTest::keyClick(about->BitBtn1, Qt::Key_K, Qt::AltModifier);
  QTest::mouseClick(about, Qt::LeftButton, {}, AboutSurface);
  QCOMPARE(about->Animation().aboutAltFlag, 0);
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  QVERIFY(!about->Panel2->isVisible());
  QCOMPARE(about->width(), 280);
}

void TestHelpWindows::testRightClickOnControlsDoesNotCount() {
  about->show();
  QTest::keyClick(about->BitBtn1, Qt::Key_K, Qt::AltModifier);
  // The rim of the name panel, the button and the text box pass presses they
  // do not use up to the window; none of them is the window's own surface.
  QTest::mouseClick(about->Panel1, Qt::RightButton, {}, QPoint(1, 50));
  QTest::mouseClick(about->BitBtn1, Qt::RightButton);
  QTest::mouseClick(about->Memo1->viewport(), Qt::RightButton);
  QVERIFY(!about->Panel2->isVisible());
  QCOMPARE(about->Animation().aboutAltFlag, 1);  // still waiting for a click on the surface
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  QVERIFY(about->Panel2->isVisible());
}

void TestHelpWindows::testCtrlShowsTheStillPicture() {
  about->show();
  revealAnimation(Qt::ControlModifier);
  QCOMPARE(about->width(), 378);
  QVERIFY(about->Panel2->isVisible());
  QVERIFY(about->Image1->isVisible());
  QVERIFY(!about->BitBtn2->isVisible());
  QVERIFY(!about->BitBtn3->isVisible());
  QVERIFY(!about->Timer1->isActive());
  QCOMPARE(ImageOf(about->Image1), AboutPicture(16).toImage());
}

void TestHelpWindows::testAltThenCtrlShowsTheStillPicture() {
  about->show();
  QTest::keyClick(about->BitBtn1, Qt::Key_K, Qt::AltModifier);
  QTest::keyClick(about->BitBtn1, Qt::Key_K, Qt::ControlModifier);
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  QVERIFY(!about->Timer1->isActive());
  QVERIFY(!about->BitBtn2->isVisible());
  QCOMPARE(ImageOf(about->Image1), AboutPicture(16).toImage());

  // While the panel shows, Alt switches back to the running animation.
  revealAnimation(Qt::AltModifier);
  QVERIFY(about->Timer1->isActive());
  QVERIFY(about->BitBtn2->isVisible());
}

void TestHelpWindows::testSpeedButtonsWrapAround() {
  about->show();
  revealAnimation(Qt::AltModifier);
  for (int i = 0; i < 19; ++i) QTest::mouseClick(about->BitBtn2, Qt::LeftButton);
  QCOMPARE(about->Timer1->interval(), 5);
  QTest::mouseClick(about->BitBtn2, Qt::LeftButton);
  QCOMPARE(about->Timer1->interval(), 200);
  QTest::mouseClick(about->BitBtn3, Qt::LeftButton);
  QCOMPARE(about->Timer1->interval(), 5);
  QVERIFY(about->Timer1->isActive());
}

void TestHelpWindows::testBackResetsSpeedButHidingKeepsIt() {
  about->show();
  revealAnimation(Qt::AltModifier);
  QTest::mouseClick(about->BitBtn3, Qt::LeftButton);
  about->hide();  // hidden some other way
  QVERIFY(!about->Timer1->isActive());
  QCOMPARE(about->size(), QSize(280, 176));
  QVERIFY(!about->Panel2->isVisibleTo(about));

  about->show();
  revealAnimation(Qt::AltModifier);
  QCOMPARE(about->Timer1->interval(), 105);

  QTest::mouseClick(about->BitBtn3, Qt::LeftButton);
  QTest::mouseClick(about->BitBtn1, Qt::LeftButton);  // "戻る"
  QVERIFY(!about->isVisible());
  QVERIFY(!about->Timer1->isActive());
  QCOMPARE(about->width(), 280);
  about->show();
  revealAnimation(Qt::AltModifier);
  QCOMPARE(about->Timer1->interval(), 100);
}

void TestHelpWindows::testAnimationResumesAtItsFrame() {
  about->show();
  revealAnimation(Qt::AltModifier);
  about->Timer1->stop();  // ticks by hand from here on
  for (int i = 0; i < 7; ++i) about->Timer1Timer();
  QCOMPARE(ImageOf(about->Image1), AboutPicture(6).toImage());
  QTest::mouseClick(about->BitBtn1, Qt::LeftButton);
  QCOMPARE(ImageOf(about->Image1), AboutPicture(AboutAnimation::NoPicture).toImage());

  about->show();
  revealAnimation(Qt::AltModifier);
  about->Timer1->stop();
  about->Timer1Timer();
  QCOMPARE(ImageOf(about->Image1), AboutPicture(7).toImage());
}

void TestHelpWindows::testMascotShowsTheFrameOfEachTick() {
  AppState state;
  FixedClock clock(1800000126);  // draws 41: frame 3 at the fourth tick
  QWidget field;
  field.resize(613, 442);
  MascotPanel mascot(state, &field, &clock);
  QCOMPARE(mascot.size(), QSize(36, 36));
  QCOMPARE(mascot.pos(), QPoint(17, 256));
  QCOMPARE(mascot.Image1->size(), QSize(33, 33));
  QVERIFY(mascot.Timer1->isActive());
  QCOMPARE(mascot.Timer1->interval(), 1000);
  QCOMPARE(ImageOf(mascot.Image1), MascotPicture(0).toImage());

  const int expected[] = {0, 0, 1, 3, 0, 2, 0, 0, 1};
  for (int frame : expected) {
    mascot.Timer1Timer();
    QCOMPARE(ImageOf(mascot.Image1), MascotPicture(frame).toImage());
  }
  QCOMPARE(state.mascotTick, 9);
}

void TestHelpWindows::testMascotJumpsAwayInsideTheField() {
  AppState state;
  QWidget field;
  field.resize(613, 442);
  MascotPanel mascot(state, &field);
  field.show();
  QVERIFY(QTest::qWaitForWindowExposed(&field));

  QSet<QPoint> places;
  for (int i = 0; i < 40; ++i) {
    QTest::mouseMove(mascot.Image1, QPoint(10 + i % 5, 12));
    QVERIFY(QRect(0, 0, 613, 442).contains(mascot.geometry()));
    places.insert(mascot.pos());
  }
  QVERIFY(places.size() > 20);  // a new place nearly every time
}

QTEST_MAIN(TestHelpWindows)
#include "test_helpwindows.moc"
