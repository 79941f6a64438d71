// The import window: a school system's class list imported without choosing
// anything, and a list with a character the roster cannot hold.

#include <QComboBox>
#include <QGroupBox>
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

// Opens the import window on a class list table and checks what its widgets show and when it lets
// the teacher save. Each test has its own AppState, scripted platform and table; the first table
// is read from a fixture file, the others are written in place. The window guesses the columns on
// opening, and the preview, the summary and the save button follow from the columns chosen, so a
// test can change a combo box and read them again. The summary counts rows from 1 with the heading
// included, so 3 行目 is table.rows[2].
class TestImportWindow : public QObject {
  Q_OBJECT

 private slots:
  void testSchoolListIsImportedWithoutChoosingAnything();
  void testACharacterTheRosterCannotHoldIsShownAndSavingWaits();
  void testNumbersThatClashWaitAndNamesWithoutASpaceAreToldOnly();
  void testALongListPreviewsItsFirstLinesAndCountsTheRest();
  void testNoPartIsDrawnOverAnotherAtAnySize();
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

  // The answer must be in place before the click: the save dialog is answered from this list, and
  // the window has already closed with Accepted when mouseClick returns.
  platform.saveAnswers.push_back(folder / "Meibo.csv");
  QTest::mouseClick(window.saveAndLoadButton, Qt::LeftButton);
  QCOMPARE(window.result(), int(QDialog::Accepted));
  const std::string expected = test::Fixture("import-school-roster.csv");
  QVERIFY(test::ReadFile(folder / "Meibo.csv") == expected);
  QCOMPARE(state.studentCount, 4);
  QVERIFY(state.canShowRoster);
  // The roster in memory holds CP932 bytes, so the name is decoded before comparing. 﨑 is one of
  // the characters CP932 has beyond JIS X 0208, and it must survive the import.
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
  // Both rows under the heading now count as nameless; the heading itself is not counted.
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("名前のない行 2 行")));
  QVERIFY(!window.saveAndLoadButton->isEnabled());
  QVERIFY(platform.saveDialogs.empty());
}

void TestImportWindow::testNumbersThatClashWaitAndNamesWithoutASpaceAreToldOnly() {
  AppState state;
  test::ScriptedPlatform platform;
  ClassListTable table;
  // Three complaints come from these rows: row 3 takes number 5 again, its name has no space to
  // split at, and 2番 in row 4 is not a plain number. The two about numbers go when the number
  // column is dropped below; the one about the name stays and does not block saving.
  table.rows = {{"番号", "氏名"}, {"5", "德永　健太"}, {"5", "大野彩花"}, {"2番", "山田　太郎"}};
  ImportWindow window(state, platform, table, nullptr);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QString summary = window.summaryLabel->text();
  QVERIFY2(summary.contains(QString::fromUtf8("3 行目: 出席番号 5 は 2 行目と同じです")), qPrintable(summary));
  QVERIFY2(summary.contains(QString::fromUtf8("4 行目: 出席番号「2番」")), qPrintable(summary));
  QVERIFY2(summary.contains(QString::fromUtf8("3 行目: 氏名に空白がない")), qPrintable(summary));
  // The colour follows the weight of the complaints: red while something blocks saving, black once
  // only hints are left.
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
  // The preview stops after 1000 lines and adds one for the others: 1500 - 1000 = 500 left, and
  // 1000 + 1 = 1001 lines. The limit is for the preview only; the summary still counts all 1500
  // and saving stays possible.
  QCOMPARE(lines.size(), 1001);
  QCOMPARE(lines.back(), QString::fromUtf8("（ほか 500 行）"));
  QVERIFY(window.summaryLabel->text().contains(QString::fromUtf8("生徒が 1500 人います")));
  QVERIFY(window.saveAndLoadButton->isEnabled());
}

void TestImportWindow::testNoPartIsDrawnOverAnotherAtAnySize() {
  // A list whose summary runs to many lines: every row's number clashes.
  AppState state;
  test::ScriptedPlatform platform;
  ClassListTable table;
  table.rows = {{"番号", "氏名", "フリガナ"}};
  for (int k = 1; k <= 30; ++k) table.rows.push_back({"1", "生徒" + std::to_string(k), "セイト"});
  ImportWindow window(state, platform, table, nullptr);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  auto* choices = window.findChild<QGroupBox*>();
  QVERIFY(choices);
  QCOMPARE(choices->title(), QString::fromUtf8("どの列に何があるか（見出しから推測済み）"));
  // The parts from top to bottom, each wholly above the next.
  const QList<QWidget*> parts{window.listTable, choices, window.previewText, window.summaryLabel};
  for (const QSize size : {window.size(), QSize(820, 480), QSize(640, 360), QSize(420, 260)}) {
    window.resize(size);
    QApplication::processEvents();
    // The message takes the size the window really has, since a minimum size can keep it larger
    // than asked.
    const QString at = QStringLiteral("%1 x %2").arg(window.width()).arg(window.height());
    for (qsizetype k = 0; k + 1 < parts.size(); ++k) {
      // mapTo puts both parts into the window's coordinates, so they can be compared whatever
      // widgets they sit in. QRect::bottom() is the last row inside, top + height - 1: a part of
      // height 100 at 0 ends at 99, and one starting at 100 just passes.
      const QRect upper(parts[k]->mapTo(&window, QPoint()), parts[k]->size());
      const QRect lower(parts[k + 1]->mapTo(&window, QPoint()), parts[k + 1]->size());
      QVERIFY2(upper.bottom() < lower.top(), qPrintable(at + QStringLiteral(": part %1 reaches into part %2").arg(k).arg(k + 1)));
    }
    QVERIFY2(window.summaryLabel->height() >= window.summaryLabel->heightForWidth(window.summaryLabel->width()),
             qPrintable(at));
    // The buttons stay in the window, below everything else.
    const QRect button(window.saveAndLoadButton->mapTo(&window, QPoint()), window.saveAndLoadButton->size());
    QVERIFY2(window.rect().contains(button), qPrintable(at));
    QVERIFY2(window.cancelButton->isVisible(), qPrintable(at));
  }
}

QTEST_MAIN(TestImportWindow)
#include "test_import_window.moc"
