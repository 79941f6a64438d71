// The pictures the main window shows at start are compiled in as pixels, so
// that showing it decodes no PNG; they must be the PNG files as they are
// today, and what the style draws with them must be what Qt's Fusion draws.

#include <QApplication>
#include <QGroupBox>
#include <QMenuBar>
#include <QPainter>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QToolButton>
#include <memory>

#include "MainWindowHarness.h"
#include "ui/looks/Assets.h"
#include "ui/looks/KeptPictureNames.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// The PNG file as Qt reads it: the program's by name, Qt's by resource path.
QImage Decoded(const char* name) {
  const QString text = QString::fromLatin1(name);
  return QImage(text.startsWith(QLatin1Char(':')) ? text : QStringLiteral(":/kumoza/") + text);
}

QImage Grabbed(QWidget* widget) { return widget->grab().toImage().convertToFormat(QImage::Format_ARGB32); }

}  // namespace

class TestKeptPictures : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }

  void testKeptPixelsAreThePngFilesOfToday() {
    for (const char* name : KeptPictureNames) {
      const QImage decoded = Decoded(name);
      QVERIFY2(!decoded.isNull(), name);
      const QImage kept = AssetImage(QString::fromLatin1(name));
      // Run kumoza_picture_data again when this fails after a picture changed.
      QCOMPARE(kept.size(), decoded.size());
      QCOMPARE(kept.hasAlphaChannel(), decoded.hasAlphaChannel());
      QCOMPARE(kept.text(QStringLiteral("at")), decoded.text(QStringLiteral("at")));
      QCOMPARE(kept, decoded.convertToFormat(kept.format()));
    }
    // A picture that is not kept is still read from its file.
    QCOMPARE(AssetImage(QStringLiteral("about03.png")), Decoded("about03.png"));
    QVERIFY(AssetImage(QStringLiteral("no-such-picture.png")).isNull());
  }

  void testPicturesMadeFromKeptPixelsLookAsFromTheFiles() {
    QCOMPARE(MascotPicture(2).toImage(), [] {
      QPixmap picture(MascotPictureSize, MascotPictureSize);
      picture.fill(Qt::transparent);
      QPainter painter(&picture);
      painter.drawPixmap(0, 0, QPixmap(QStringLiteral(":/kumoza/mascot2.png")));
      painter.end();
      return picture.toImage();
    }());
    QCOMPARE(ProgramIcon().availableSizes(), QIcon(QStringLiteral(":/kumoza/icon.png")).availableSizes());
    QCOMPARE(ProgramIcon().pixmap(32).toImage(), QIcon(QStringLiteral(":/kumoza/icon.png")).pixmap(32).toImage());
  }

  void testGroupBoxesLookAsFusionDrawsThem_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<QSize>("size");
    QTest::newRow("untitled, as on the settings page") << QString() << false << QSize(285, 70);
    QTest::newRow("titled") << QStringLiteral("どの列に何があるか") << false << QSize(300, 120);
    QTest::newRow("checkable") << QStringLiteral("列") << true << QSize(120, 40);
    QTest::newRow("small") << QString() << false << QSize(10, 9);
  }

  void testGroupBoxesLookAsFusionDrawsThem() {
    QFETCH(QString, title);
    QFETCH(bool, checkable);
    QFETCH(QSize, size);
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    QGroupBox ours(title), theirs(title);
    for (QGroupBox* box : {&ours, &theirs}) {
      box->setCheckable(checkable);
      box->resize(size);
    }
    theirs.setStyle(fusion.get());
    QVERIFY(ours.style() != theirs.style());
    QCOMPARE(Grabbed(&ours), Grabbed(&theirs));
  }

  void testTheMenuBarsOverflowButtonShowsFusionsPicture() {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    for (auto which : {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
      const QIcon ours = QApplication::style()->standardIcon(which);
      const QIcon theirs = fusion->standardIcon(which);
      QVERIFY(!ours.isNull());
      QCOMPARE(ours.availableSizes(), theirs.availableSizes());
      for (int size : {8, 16, 32}) QCOMPARE(ours.pixmap(size).toImage(), theirs.pixmap(size).toImage());
      // A copy made before the picture was first asked for shows it too.
      const QIcon early = QApplication::style()->standardIcon(which);
      QIcon copy = early;
      QCOMPARE(copy.pixmap(16).toImage(), theirs.pixmap(16).toImage());
    }
    // A bar too narrow for its menus shows the button with that picture.
    QMenuBar bar;
    for (const char* title : {"ファイル(&F)", "生徒氏名表示(&D)", "座席表作成(&Z)", "編集(&E)", "ヘルプ(&H)"}) {
      bar.addMenu(QString::fromUtf8(title));
    }
    bar.resize(120, 30);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    auto* overflow = bar.findChild<QToolButton*>();
    QVERIFY(overflow && overflow->isVisible());
    QCOMPARE(overflow->icon().pixmap(16).toImage(),
             fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton).pixmap(16).toImage());
  }
};

QTEST_MAIN(TestKeptPictures)
#include "test_kept_pictures.moc"
