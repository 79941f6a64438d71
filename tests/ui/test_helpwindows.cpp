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

#include "core/state/AppState.h"
#include "core/state/Random.h"
#include "core/text/Sjis.h"
#include "app/Application.h"
#include "ui/looks/Assets.h"
#include "ui/controls/Mascot.h"
#include "ui/dialogs/AboutWindow.h"
#include "ui/dialogs/ManualWindow.h"
#include "core/Version.h"

using namespace kumoza;

namespace {

// Converts to QImage because QPixmap offers no comparison of its pixels, while QImage's ==
// compares content. The tests use it to tell which frame a label shows.
QImage ImageOf(const QLabel* label) { return label->pixmap().toImage(); }

// Loads a picture from the program's built-in resources. A name that does not exist gives a null
// image of size 0 × 0, so a missing picture fails the size checks.
QImage Resource(const QString& name) { return QImage(QStringLiteral(":/kumoza/") + name); }

// An empty spot of the about window's own surface, right of "戻る".
const QPoint AboutSurface(150, 135);

}  // namespace

// Qt Test runs init() before and cleanup() after each private test slot, so every test starts with
// two newly built windows that are not yet shown. A test that needs real visibility, focus or
// exposure has to call show() itself.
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

  // Both windows are made without a parent, so this class owns them and has to delete them.
  ManualWindow* manual = nullptr;
  AboutWindow* about = nullptr;
};

void TestHelpWindows::init() {
  manual = new ManualWindow();
  about = new AboutWindow();
}

// Runs after a failed test too: a failing QCOMPARE or QVERIFY merely returns from the test
// function, so the deletes belong here and not at the end of each test.
void TestHelpWindows::cleanup() {
  delete manual;
  delete about;
}

// The key press sets a flag in the about window and the right click on its bare surface acts on
// it, so the order matters. K is an arbitrary key, as the modifier decides: Alt leads to the
// running animation, Ctrl to the still picture. Callers show the window first.
void TestHelpWindows::revealAnimation(Qt::KeyboardModifiers modifiers) {
  QTest::keyClick(about->backButton, Qt::Key_K, modifiers);
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
}

void TestHelpWindows::testPicturesHaveTheirSizesAndTransparency() {
  struct Set {
    QString pattern;
    int count;
    QSize size;
  };
  // The frames are numbered from 0, so these are mascot 0 to 4 and about 0 to 16. With the icon,
  // 23 names go through the transparency check below.
  const Set sets[] = {
      {QStringLiteral("mascot%1.png"), 5, QSize(33, 33)},
      {QStringLiteral("about%1.png"), 17, QSize(80, 112)},
  };
  QStringList names{QStringLiteral("icon.png")};
  for (const Set& set : sets) {
    for (int i = 0; i < set.count; ++i) {
      // A set of more than ten pictures has two-digit numbers padded with zero: about00.png to
      // about16.png, but mascot0.png to mascot4.png.
      const QString name = set.count > 10 ? set.pattern.arg(i, 2, 10, QLatin1Char('0')) : set.pattern.arg(i);
      QCOMPARE(Resource(name).size(), set.size);
      names << name;
    }
  }
  QCOMPARE(Resource(QStringLiteral("icon.png")).size(), QSize(32, 32));
  // The window icon is compared right after this call. Both sides are brought to one pixel format
  // first, since QImage's == can fail on a different format even when the picture looks the same.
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
        // A comparison adds 1 or 0. Half-transparent pixels, with an alpha from 1 to 254, count in
        // neither sum.
        clear += alpha == 0;
        solid += alpha == 255;
      }
    }
    const int area = image.width() * image.height();
    // The limits scale with the picture. A 33 × 33 mascot has 1089 pixels and needs more than 217
    // clear and more than 43 solid ones, so a picture with its background filled in fails on the
    // first and an almost empty one on the second.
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
    // Counts the pixels that differ. The second image is read at the first one's coordinates, so
    // both must have the same size.
    int changed = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) changed += a.pixel(x, y) != b.pixel(x, y);
    return changed;
  };
  // The running loop is frames 0 to 15, and the remainder brings 15 back to 0. More than 40 of the
  // 8960 pixels must change, so a frame stored twice in a row is caught.
  for (int i = 0; i < 16; ++i) {
    const QImage a = AboutPicture(i).toImage();
    const QImage b = AboutPicture((i + 1) % 16).toImage();
    QVERIFY2(differs(a, b) > 40, qPrintable(QString::number(i)));
  }
  // Frame 16 is outside the loop. It is the still picture shown for Ctrl, so it is compared on its
  // own and must differ far more.
  QVERIFY(differs(AboutPicture(16).toImage(), AboutPicture(0).toImage()) > 200);
  // The mascot's frames are compared with frame 0 and not with their neighbours.
  for (int i = 1; i < 5; ++i) QVERIFY(differs(MascotPicture(0).toImage(), MascotPicture(i).toImage()) > 20);
}

void TestHelpWindows::testManualWindowLayout() {
  QCOMPARE(manual->windowTitle(), QStringLiteral("マニュアル"));
  QCOMPARE(manual->minimumSize(), QSize(540, 336));  // 548 × 361 with the frame and title bar
  // The same minimum and maximum size keep the user from resizing the window.
  QCOMPARE(manual->maximumSize(), QSize(540, 336));
  QCOMPARE(manual->pos(), QPoint(192, 107));
  QVERIFY(!manual->windowFlags().testFlag(Qt::WindowCloseButtonHint));
  QVERIFY(!manual->windowFlags().testFlag(Qt::WindowSystemMenuHint));
  QVERIFY(manual->textView->isReadOnly());
  QCOMPARE(manual->textView->size(), QSize(526, 298));
  QCOMPARE(manual->textView->palette().color(QPalette::Base), QColor(192, 220, 192));
  QCOMPARE(manual->backButton->text(), QStringLiteral("戻る"));
  QCOMPARE(manual->backButton->geometry(), QRect(4, 308, 64, 25));

  // The text is longer and wider than the box: both ways scroll.
  manual->show();
  // The scroll bars get their final range and visibility from the layout of the shown window, so
  // they are read after this.
  QVERIFY(QTest::qWaitForWindowExposed(manual));
  QScrollBar* vertical = manual->textView->verticalScrollBar();
  // A QPlainTextEdit scrolls vertically by lines, so this maximum counts lines and not pixels.
  QVERIFY(vertical->maximum() > 100);
  QVERIFY(manual->textView->horizontalScrollBar()->isVisible());
  manual->textView->setFocus();
  QTest::keyClick(manual->textView, Qt::Key_End, Qt::ControlModifier);
  QCOMPARE(vertical->value(), vertical->maximum());
  // Scrolled to the end, the closing line is in view.
  const QTextBlock bottom = manual->textView->cursorForPosition(QPoint(5, manual->textView->viewport()->height() - 4)).block();
  // Block numbers start at 0, so the last block is blockCount() - 1. The block before it is
  // accepted as well, because the point probed lies 4 pixels above the lower edge and need not hit
  // the very last line.
  QVERIFY(bottom.blockNumber() >= manual->textView->document()->blockCount() - 2);
  QCOMPARE(manual->textView->document()->lastBlock().text(), QStringLiteral("以上"));
}

void TestHelpWindows::testManualTextHasItsHeadingsInOrder() {
  // Empty lines stay in the list as empty strings, so the indexes below are true line positions.
  const QStringList lines = manual->textView->toPlainText().split(QLatin1Char('\n'));
  QVERIFY(lines.size() > 100);
  QCOMPARE(lines[0], QStringLiteral("ミズハネ『クモザ』 Ver.%1").arg(QLatin1String(ProgramVersion)));  // one version everywhere
  QCOMPARE(lines[1], QString());
  QCOMPARE(lines[2], QStringLiteral(" "));

  const QStringList headings{
      QStringLiteral("［１］ メニュー構成"),         QStringLiteral("［２］ 「初期設定」画面"),
      QStringLiteral("［３］ 「配置作業」画面"),     QStringLiteral(" その１～左画面"),
      QStringLiteral(" その２～右画面"),             QStringLiteral("［４］ 生徒氏名データファイルの書式"),
      QStringLiteral("% -----　ここから"),           QStringLiteral("% ----- ここまで"),
      QStringLiteral("［５］ 座席表完成までの流れ"),   QStringLiteral("［６］ PDF・プレビュー・印刷"),
  };
  // Each search starts at the heading found before it, beginning after the three opening lines.
  // indexOf compares whole lines, so a heading merely quoted in a sentence does not count. A
  // missing heading gives -1 and one in the wrong place is not found from here on, so both fail
  // the check in the loop.
  qsizetype at = 3;
  for (const QString& heading : headings) {
    const qsizetype found = lines.indexOf(heading, at);
    QVERIFY2(found > at, qPrintable(heading));
    at = found;
  }

  // Every menu item and button the text explains is named in it.
  const QString text = manual->textView->toPlainText();
  for (const char16_t* name : {u"生徒氏名読込", u"終了", u"生徒氏名表示", u"座席表作成", u"座席表出力", u"Zaseki.tex",
                               u"マニュアル", u"バージョン情報", u"座席番号発生", u"座席番号保存", u"座席番号読込",
                               u"KujiHiki.tex", u"SekiBan.tex", u"SekiBan.zbn", u"座席番号チェック", u"重複番号表示",
                               u"BanName.csv", u"貼付", u"+--", u"PDF も作る", u"中止", u"SekiBan.pdf", u"KujiHiki.pdf",
                               u"Zaseki.pdf", u"座席番号表の PDF を見る", u"くじの PDF を見る", u"座席表の PDF を見る",
                               u"前のページ", u"次のページ", u"全体を表示", u"100%", u"印刷", u"PDF を開く", u"閉じる"}) {
    QVERIFY2(text.contains(QString::fromUtf16(name)), qPrintable(QString::fromUtf16(name)));
  }
}

void TestHelpWindows::testManualExampleListsThirtyEightStudents() {
  const QStringList lines = manual->textView->toPlainText().split(QLatin1Char('\n'));
  // The two marker lines must match to the character: the first has a full-width space after its
  // dashes, the second an ordinary one.
  const qsizetype from = lines.indexOf(QStringLiteral("% -----　ここから"));
  const qsizetype to = lines.indexOf(QStringLiteral("% ----- ここまで"));
  // indexOf gives -1 for a missing marker, which fails here before the loop could run over the
  // wrong lines.
  QVERIFY(from > 0 && to > from);

  QStringList students;
  for (qsizetype i = from + 1; i < to; ++i) {
    // Other lines between the markers are passed over, so explanations there do not change the
    // count of students.
    if (lines[i].startsWith(QLatin1Char('$'))) students << lines[i];
  }
  QCOMPARE(students.size(), 38);
  // Aligned columns: the attendance numbers run 1 .. 38, and every line has the
  // same display width up to its last column.
  for (int k = 0; k < 38; ++k) {
    // Runs of padding spaces count as one separator, which makes the attendance number the second
    // part whatever its width. value(1) gives an empty string for a line too short, so such a line
    // fails the comparison without reading past the end.
    const QStringList columns = students[k].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QCOMPARE(columns.value(1), QString::number(k + 1));
    QCOMPARE(students[k].lastIndexOf(QLatin1Char(' ')), students[0].lastIndexOf(QLatin1Char(' ')));
  }
}

void TestHelpWindows::testManualTextFitsShiftJis() {
  const QString text = manual->textView->toPlainText();
  QVERIFY(!text.contains(QChar::ReplacementCharacter));
  const std::optional<std::string> bytes = EncodeCp932(text.toStdString());
  QVERIFY2(bytes.has_value(), "a character of the manual has no Shift_JIS code");
  // Encoding alone is not enough: a character could be written as a code that reads back as a
  // different one. The round trip has to return the very same text.
  QCOMPARE(QString::fromStdString(DecodeCp932(*bytes)), text);
}

void TestHelpWindows::testManualBackButtonClosesIt() {
  // exec() does not return until the dialog closes, so the click is queued beforehand and runs
  // inside the dialog's own event loop. If the button did not close the window, the test would
  // hang in exec().
  QTimer::singleShot(0, manual, [this] { QTest::mouseClick(manual->backButton, Qt::LeftButton); });
  QCOMPARE(manual->exec(), int(QDialog::Accepted));
  QVERIFY(!manual->isVisible());
}

void TestHelpWindows::testAboutWindowStartsNarrowWithNameAndVersion() {
  QCOMPARE(about->windowTitle(), QStringLiteral("『クモザ』 について"));
  QCOMPARE(about->size(), QSize(272, 151));  // 280 × 176 with the frame and title bar
  QCOMPARE(about->pos(), QPoint(320, 97));
  QCOMPARE(about->nameText->toPlainText(), QStringLiteral("ミズハネ\n 『クモザ』 Ver.2.02"));
  QCOMPARE(QLatin1String(ProgramVersion), QLatin1String("2.02"));  // what --version and the package say
  QVERIFY(about->nameText->isReadOnly());
  QCOMPARE(about->nameText->palette().color(QPalette::Base), QColor(Qt::yellow));
  QCOMPARE(about->nameText->palette().color(QPalette::Text), QColor(Qt::blue));
  // isVisibleTo() tells whether the panel would show once the window does. isVisible() would be
  // false here in any case, as the window has not been shown.
  QVERIFY(!about->animationPanel->isVisibleTo(about));
  QVERIFY(!about->animationTimer->isActive());
  QCOMPARE(about->animationTimer->interval(), 100);
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
  QVERIFY(!about->windowFlags().testFlag(Qt::WindowSystemMenuHint));
}

void TestHelpWindows::testRightClickWithoutKeyShowsNothing() {
  about->show();
  QTest::keyClick(about->backButton, Qt::Key_K);  // a plain key sets no flag
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  QCOMPARE(about->width(), 272);
  QVERIFY(!about->animationPanel->isVisible());
  QVERIFY(!about->animationTimer->isActive());
}

void TestHelpWindows::testAltKeyThenRightClickRunsTheAnimation() {
  about->show();
  QVERIFY(QTest::qWaitForWindowExposed(about));
  revealAnimation(Qt::AltModifier);
  QCOMPARE(about->width(), 370);
  QCOMPARE(about->height(), 151);
  QVERIFY(about->animationPanel->isVisible());
  QVERIFY(about->fasterButton->isVisible());
  QVERIFY(about->slowerButton->isVisible());
  QVERIFY(about->animationTimer->isActive());
  // The right click used the flag up, so another one needs a new key press.
  QCOMPARE(about->Animation().aboutAltFlag, 0);

  // The real timer moves the picture on.
  QTRY_VERIFY_WITH_TIMEOUT(about->Animation().aboutFrame >= 2, 3000);
  // How many ticks have passed is not known, so the label is compared with the frame the animation
  // state names. No events are handled between the two reads, so the timer cannot move on in
  // between.
  QCOMPARE(ImageOf(about->picture), AboutPicture(about->Animation().picture).toImage());
}

void TestHelpWindows::testAltKeyAloneCounts() {
  about->show();
  QTest::keyClick(about->nameText, Qt::Key_Alt);  // the modifier key itself, the text box focused
  QCOMPARE(about->Animation().aboutAltFlag, 1);
  QTest::keyClick(about->backButton, Qt::Key_Control);
  QCOMPARE(about->Animation().aboutCtrlFlag, 1);
}

void TestHelpWindows::testLeftClickClearsTheFlag() {
  about->show();
  QTest::keyClick(about->backButton, Qt::Key_K, Qt::AltModifier);
  QTest::mouseClick(about, Qt::LeftButton, {}, AboutSurface);
  QCOMPARE(about->Animation().aboutAltFlag, 0);
  // The same right click that would have opened the panel now finds no flag.
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  QVERIFY(!about->animationPanel->isVisible());
  QCOMPARE(about->width(), 272);
}

void TestHelpWindows::testRightClickOnControlsDoesNotCount() {
  about->show();
  QTest::keyClick(about->backButton, Qt::Key_K, Qt::AltModifier);
  // The rim of the name panel, the button and the text box pass presses they
  // do not use up to the window; none of them is the window's own surface.
  QTest::mouseClick(about->namePanel, Qt::RightButton, {}, QPoint(1, 50));
  QTest::mouseClick(about->backButton, Qt::RightButton);
  // Mouse events of a text box arrive at its viewport, so the click is sent there and not to the
  // box itself.
  QTest::mouseClick(about->nameText->viewport(), Qt::RightButton);
  QVERIFY(!about->animationPanel->isVisible());
  QCOMPARE(about->Animation().aboutAltFlag, 1);  // still waiting for a click on the surface
  // The earlier right clicks left the flag set, so this one opens the panel without a new key
  // press.
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  QVERIFY(about->animationPanel->isVisible());
}

void TestHelpWindows::testCtrlShowsTheStillPicture() {
  about->show();
  revealAnimation(Qt::ControlModifier);
  QCOMPARE(about->width(), 370);
  QVERIFY(about->animationPanel->isVisible());
  QVERIFY(about->picture->isVisible());
  QVERIFY(!about->fasterButton->isVisible());
  QVERIFY(!about->slowerButton->isVisible());
  QVERIFY(!about->animationTimer->isActive());
  QCOMPARE(ImageOf(about->picture), AboutPicture(16).toImage());
}

void TestHelpWindows::testAltThenCtrlShowsTheStillPicture() {
  about->show();
  QTest::keyClick(about->backButton, Qt::Key_K, Qt::AltModifier);
  QTest::keyClick(about->backButton, Qt::Key_K, Qt::ControlModifier);
  QTest::mouseClick(about, Qt::RightButton, {}, AboutSurface);
  // The later key decides: Ctrl after Alt gives the still picture, with no timer and no speed
  // buttons.
  QVERIFY(!about->animationTimer->isActive());
  QVERIFY(!about->fasterButton->isVisible());
  QCOMPARE(ImageOf(about->picture), AboutPicture(16).toImage());

  // While the panel shows, Alt switches back to the running animation.
  revealAnimation(Qt::AltModifier);
  QVERIFY(about->animationTimer->isActive());
  QVERIFY(about->fasterButton->isVisible());
}

void TestHelpWindows::testSpeedButtonsWrapAround() {
  about->show();
  revealAnimation(Qt::AltModifier);
  // A click on this button takes 5 ms off the interval: 100 - 19 × 5 = 5, the shortest. The next
  // click wraps to 200, the longest, and the slower button wraps from 200 back to 5.
  for (int i = 0; i < 19; ++i) QTest::mouseClick(about->fasterButton, Qt::LeftButton);
  QCOMPARE(about->animationTimer->interval(), 5);
  QTest::mouseClick(about->fasterButton, Qt::LeftButton);
  QCOMPARE(about->animationTimer->interval(), 200);
  QTest::mouseClick(about->slowerButton, Qt::LeftButton);
  QCOMPARE(about->animationTimer->interval(), 5);
  QVERIFY(about->animationTimer->isActive());
}

void TestHelpWindows::testBackResetsSpeedButHidingKeepsIt() {
  about->show();
  revealAnimation(Qt::AltModifier);
  // One step slower, from 100 to 105 ms. Hiding the window stops the timer and folds the panel
  // away, but the 105 is still there after the next reveal.
  QTest::mouseClick(about->slowerButton, Qt::LeftButton);
  about->hide();  // hidden some other way
  QVERIFY(!about->animationTimer->isActive());
  QCOMPARE(about->size(), QSize(272, 151));
  QVERIFY(!about->animationPanel->isVisibleTo(about));

  about->show();
  revealAnimation(Qt::AltModifier);
  QCOMPARE(about->animationTimer->interval(), 105);

  // Now 110 ms. Closing with the button puts the interval back to 100, which is the difference
  // from hiding checked above.
  QTest::mouseClick(about->slowerButton, Qt::LeftButton);
  QTest::mouseClick(about->backButton, Qt::LeftButton);  // "戻る"
  QVERIFY(!about->isVisible());
  QVERIFY(!about->animationTimer->isActive());
  QCOMPARE(about->width(), 272);
  about->show();
  revealAnimation(Qt::AltModifier);
  QCOMPARE(about->animationTimer->interval(), 100);
}

void TestHelpWindows::testAnimationResumesAtItsFrame() {
  about->show();
  revealAnimation(Qt::AltModifier);
  // With the real timer stopped, the calls below are the only ticks and the frame reached is
  // exact.
  about->animationTimer->stop();  // ticks by hand from here on
  // The first tick shows frame 0, so seven ticks end at frame 6.
  for (int i = 0; i < 7; ++i) about->AdvanceAnimation();
  QCOMPARE(ImageOf(about->picture), AboutPicture(6).toImage());
  QTest::mouseClick(about->backButton, Qt::LeftButton);
  // The button clears the picture but keeps the position in the loop: one more tick after
  // reopening shows frame 7, not frame 0.
  QCOMPARE(ImageOf(about->picture), AboutPicture(AboutAnimation::NoPicture).toImage());

  about->show();
  revealAnimation(Qt::AltModifier);
  about->animationTimer->stop();
  about->AdvanceAnimation();
  QCOMPARE(ImageOf(about->picture), AboutPicture(7).toImage());
}

void TestHelpWindows::testMascotShowsTheFrameOfEachTick() {
  AppState state;
  FixedClock clock(1800000126);  // draws 41: frame 3 at the fourth tick
  QWidget field;
  field.resize(613, 442);
  // Declared after the state, the clock and the field it is given, so it is destroyed before them.
  MascotPanel mascot(state, &field, &clock);
  QCOMPARE(mascot.size(), QSize(36, 36));
  QCOMPARE(mascot.pos(), QPoint(17, 256));
  QCOMPARE(mascot.picture->size(), QSize(33, 33));
  QVERIFY(mascot.frameTimer->isActive());
  QCOMPARE(mascot.frameTimer->interval(), 1000);
  QCOMPARE(ImageOf(mascot.picture), MascotPicture(0).toImage());

  // One entry for each tick. No event loop runs here, so the one-second timer adds no ticks of its
  // own and the count in the state ends at 9.
  const int expected[] = {0, 0, 1, 3, 0, 2, 0, 0, 1};
  for (int frame : expected) {
    mascot.ShowNextFrame();
    QCOMPARE(ImageOf(mascot.picture), MascotPicture(frame).toImage());
  }
  QCOMPARE(state.mascotTick, 9);
}

void TestHelpWindows::testMascotJumpsAwayInsideTheField() {
  AppState state;
  QWidget field;
  field.resize(613, 442);
  MascotPanel mascot(state, &field);
  field.show();
  // The field must really be on screen before simulated mouse moves are sent to the picture in it.
  QVERIFY(QTest::qWaitForWindowExposed(&field));

  QSet<QPoint> places;
  for (int i = 0; i < 40; ++i) {
    // The target point shifts between x = 10 and 14, so successive moves do not aim at the same
    // spot of the picture.
    QTest::mouseMove(mascot.picture, QPoint(10 + i % 5, 12));
    // The whole panel has to lie inside the field, not just its corner.
    QVERIFY(QRect(0, 0, 613, 442).contains(mascot.geometry()));
    places.insert(mascot.pos());
  }
  // Jumps may land on an earlier place by chance, so more than 20 different places out of 40 moves
  // are enough.
  QVERIFY(places.size() > 20);  // a new place nearly every time
}

QTEST_MAIN(TestHelpWindows)
#include "test_helpwindows.moc"
