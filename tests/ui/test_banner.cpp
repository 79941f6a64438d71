// The banner lines of the settings page are shown as pictures kept ahead:
// they must be what the Mincho face draws today, and the banner in the
// window must look as it would with the lines drawn as text.

#include <QFrame>
#include <QLabel>

#include "MainWindowHarness.h"
#include "ui/looks/Banner.h"

using namespace kumoza;
using namespace kumoza::test;

class TestBanner : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
#ifdef Q_OS_WIN
    // The banner's pictures are drawn from Noto Serif CJK on Debian, where
    // they are made; Windows' rasteriser draws the face a little otherwise,
    // which is why the window shows the pictures there too.
    QSKIP("the banner's pictures are compared with the face as Debian draws it");
#endif
    PrepareTestApplication();
  }

  void testTheKeptPicturesAreWhatTheFaceDrawsToday() {
    for (BannerLine line : BannerLines) {
      const QImage kept = KeptBannerLine(line);
      QVERIFY2(!kept.isNull(), BannerPictureName(line));
      const QImage drawn = DrawBannerLine(line);
      // Run kumoza_banner_art again when this fails after a change of the face.
      QCOMPARE(kept.text(QStringLiteral("at")), drawn.text(QStringLiteral("at")));
      QCOMPARE(kept.convertToFormat(QImage::Format_RGB32), drawn.convertToFormat(QImage::Format_RGB32));
    }
  }

  void testTheWindowsBannerLooksAsWithItsLinesDrawn() {
    MainWindowHarness w;
    QFrame* shown = w.controls.bannerPanel;
    QFrame* drawn = MakeBannerPanel(nullptr);
    for (BannerLine line : BannerLines) MakeBannerLineDrawn(drawn, line);
    const QRect inside = shown->contentsRect();
    QCOMPARE(drawn->contentsRect(), inside);
    QCOMPARE(shown->grab(inside).toImage().convertToFormat(QImage::Format_RGB32),
             drawn->grab(inside).toImage().convertToFormat(QImage::Format_RGB32));
    // Each line keeps its place, and a screen reader reads it.
    for (const char* name : {"bannerAuthorLabel", "bannerNameLabel"}) {
      auto* picture = shown->findChild<QLabel*>(QString::fromLatin1(name));
      auto* text = drawn->findChild<QLabel*>(QString::fromLatin1(name));
      QVERIFY2(picture && text, name);
      QVERIFY(!picture->pixmap().isNull());
      QCOMPARE(picture->geometry(), text->geometry().intersected(inside));
      QCOMPARE(picture->accessibleName(), text->text());
    }
    delete drawn;
  }
};

QTEST_MAIN(TestBanner)
#include "test_banner.moc"
