// The import window: a school system's class list imported without choosing
// anything, and a list with a character the roster cannot hold.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "core/AppState.h"
#include "core/ClassListImport.h"
#include "core/Sjis.h"
#include "support/FakePlatform.h"
#include "support/Files.h"
#include "ui/ImportWindow.h"

using namespace kumoza;

class TestImportWindow : public QObject {
  Q_OBJECT

 private slots:
  void testSchoolListIsImportedWithoutChoosingAnything();
  void testACharacterTheRosterCannotHoldIsShownAndSavingWaits();
};

void TestImportWindow::testSchoolListIsImportedWithoutChoosingAnything() {
  AppState state;
  test::FakePlatform platform;
  test::TempFolder folder;
  ClassListTable table = ReadClassListFile(std::string(KUMOZA_FIXTURES) + "/import-school.csv", "import-school.csv");
  ImportWindow window(state, platform, table, nullptr);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));

  // What the teacher sees: the list, the guessed columns, the lines to be written.
  QCOMPARE(window.listTable->item(0, 1)->text(), QString::fromUtf8("氏名"));
  QCOMPARE(window.listTable->item(4, 4)->text(), QString::fromUtf8("1行目\r\n2行目"));
  QCOMPARE(window.numberCombo->currentText(), QString::fromUtf8("列 1: 出席番号"));
  QCOMPARE(window.fullNameCombo->currentText(), QString::fromUtf8("列 2: 氏名"));
  QCOMPARE(window.readingCombo->currentText(), QString::fromUtf8("列 3: フリガナ"));
  QCOMPARE(window.surnameCombo->currentText(), QString::fromUtf8("（なし）"));
  QCOMPARE(window.previewText->toPlainText().split(QLatin1Char('\n')).value(2),
           QString::fromUtf8("$,3,髙橋　大翔,髙橋,大翔,たかはし,ひろと"));
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("生徒 4 人")));
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("名前のない行 2 行")));
  QVERIFY(window.saveAndLoadButton->isEnabled());

  platform.saveAnswers.push_back(folder / "Meibo.csv");
  QTest::mouseClick(window.saveAndLoadButton, Qt::LeftButton);
  QCOMPARE(window.result(), int(QDialog::Accepted));
  const std::string expected = test::Fixture("import-school-roster.csv");
  QVERIFY(test::ReadFile(folder / "Meibo.csv") == expected);
  QCOMPARE(state.studentCount, 4);
  QVERIFY(state.canShowRoster);
  QCOMPARE(QString::fromStdString(DecodeCp932(state.roster[3].fullName)), QString::fromUtf8("山﨑　結衣"));
  QVERIFY(platform.messages.empty());
}

void TestImportWindow::testACharacterTheRosterCannotHoldIsShownAndSavingWaits() {
  AppState state;
  test::FakePlatform platform;
  ClassListTable table;
  table.rows = {{"番号", "氏名"}, {"1", "山田　太郎"}, {"2", "星野　光🌟"}};
  ImportWindow window(state, platform, table, nullptr);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("3 行目: 「🌟」")));
  QVERIFY(!window.saveAndLoadButton->isEnabled());

  // Choosing no name column leaves nothing to save either.
  window.fullNameCombo->setCurrentIndex(0);
  QVERIFY(window.previewText->toPlainText().isEmpty());
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("名前のない行 2 行")));
  QVERIFY(!window.saveAndLoadButton->isEnabled());
  QVERIFY(platform.saveDialogs.empty());
}

QTEST_MAIN(TestImportWindow)
#include "test_import_window.moc"
