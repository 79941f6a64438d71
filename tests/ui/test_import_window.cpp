// The import window: a school system's class list imported without choosing
// anything, and a list with a character the roster cannot hold.

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "core/state/AppState.h"
#include "core/commands/ClassListImport.h"
#include "core/text/Sjis.h"
#include "support/ScriptedPlatform.h"
#include "support/Files.h"
#include "ui/dialogs/ImportWindow.h"

using namespace kumoza;

class TestImportWindow : public QObject {
  Q_OBJECT

 private slots:
  void testSchoolListIsImportedWithoutChoosingAnything();
  void testACharacterTheRosterCannotHoldIsShownAndSavingWaits();
  void testNumbersThatClashWaitAndNamesWithoutASpaceAreToldOnly();
  void testALongListPreviewsItsFirstLinesAndCountsTheRest();
};

void TestImportWindow::testSchoolListIsImportedWithoutChoosingAnything() {
  AppState state;
  test::ScriptedPlatform platform;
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
  test::ScriptedPlatform platform;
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

void TestImportWindow::testNumbersThatClashWaitAndNamesWithoutASpaceAreToldOnly() {
  AppState state;
  test::ScriptedPlatform platform;
  ClassListTable table;
  table.rows = {{"番号", "氏名"}, {"5", "德永　健太"}, {"5", "大野彩花"}, {"2番", "山田　太郎"}};
  ImportWindow window(state, platform, table, nullptr);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QString summary = window.summaryLabel->text();
  QVERIFY2(summary.contains(QString::fromUtf8("3 行目: 出席番号 5 は 2 行目と同じです")), qPrintable(summary));
  QVERIFY2(summary.contains(QString::fromUtf8("4 行目: 出席番号「2番」")), qPrintable(summary));
  QVERIFY2(summary.contains(QString::fromUtf8("3 行目: 氏名に空白がない")), qPrintable(summary));
  QCOMPARE(window.summaryLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
  QVERIFY(!window.saveAndLoadButton->isEnabled());

  // Without the number column the students are numbered in order: only the name is told.
  window.numberCombo->setCurrentIndex(0);
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("3 行目: 氏名に空白がない")));
  QVERIFY(!window.summaryLabel->text().contains(QString::fromUtf8("出席番号")));
  QCOMPARE(window.summaryLabel->palette().color(QPalette::WindowText), QColor(Qt::black));
  QVERIFY(window.saveAndLoadButton->isEnabled());
  // The whole summary is shown: the label is as tall as its text needs.
  QVERIFY(window.summaryLabel->height() >= window.summaryLabel->heightForWidth(window.summaryLabel->width()));
}

void TestImportWindow::testALongListPreviewsItsFirstLinesAndCountsTheRest() {
  AppState state;
  test::ScriptedPlatform platform;
  ClassListTable table;
  table.rows = {{"番号", "氏名"}};
  for (int k = 1; k <= 1500; ++k) table.rows.push_back({std::to_string(k), "生徒　" + std::to_string(k)});
  ImportWindow window(state, platform, table, nullptr);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QStringList lines = window.previewText->toPlainText().split(QLatin1Char('\n'));
  QCOMPARE(lines.size(), 1001);
  QCOMPARE(lines.back(), QString::fromUtf8("（ほか 500 行）"));
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("生徒が 1500 人います")));
  QVERIFY(window.saveAndLoadButton->isEnabled());
}

QTEST_MAIN(TestImportWindow)
#include "test_import_window.moc"
