// A whole seat change through the window alone, with the real dialogs of the
// program answered as a person would: numbering and printing the lots, then
// (in a new run) entering and checking the drawn numbers, then the chart.

#include <QAbstractButton>
#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "MainWindowHarness.h"
#include "support/Files.h"
#include "ui/qt/QtPlatform.h"
#include "pdf/Typesetter.h"
#include "ui/controls/TypesettingBar.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// Answers the next file dialog: in `folder`, with the given name, or with the
// proposed one when the name is empty.
void AnswerFileDialog(const std::string& folder, const QString& name, QString* proposed = nullptr) {
  QTimer::singleShot(0, [folder, name, proposed] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) {
      QFAIL("no file dialog");
      return;
    }
    const QString shown = QFileInfo(dialog->selectedFiles().value(0)).fileName();
    if (proposed) *proposed = shown;
    dialog->setDirectory(QString::fromStdString(folder));
    dialog->selectFile(name.isEmpty() ? shown : name);
    static_cast<QDialog*>(dialog)->accept();
  });
}

// Answers the next question box with the button captioned `answer`, once it
// is seen to ask `question`.
void AnswerQuestion(const QString& question, const QString& answer) {
  QTimer::singleShot(0, [question, answer] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (!box || box->text() != question) {
      if (box) box->reject();
      QFAIL(qPrintable(QStringLiteral("no question \"%1\"").arg(question)));
      return;
    }
    for (QAbstractButton* button : box->buttons()) {
      if (button->text() == answer) return button->click();
    }
    box->reject();
    QFAIL(qPrintable(QStringLiteral("no button \"%1\"").arg(answer)));
  });
}

std::string Bytes(const std::string& path) { return ReadFile(path); }

}  // namespace

class TestSeatChange : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    PrepareApplication(*qApp);
    UseScratchSettings();
  }

  void testASeatChangeFromNumberingToTheChart() {
    TempFolder folder;
    WriteFile(folder / "class.csv", SjisDocument(u8"%,番,姓名,姓,名,せい,めい\n"
                                                 u8"$,1,山田　太郎,山田,太郎,やまだ,たろう\n"
                                                 u8"$,2,佐藤　花子,佐藤,花子,さとう,はなこ\n"
                                                 u8"$,3,鈴木　一郎,鈴木,一郎,すずき,いちろう\n"));

    // First run: 2 × 2 desks, one reserved, numbered and saved.
    std::map<std::pair<int, int>, std::string> numbered;
    {
      Run run;
      const Controls& f = run.controls;
      f.titleEdit->selectAll();
      Type(f.titleEdit, Q(u8"２年１組　座席表"));
      run.ClickArrow(f.columnsUpDown, false, 3);  // 2 columns
      run.ClickArrow(f.rowsUpDown, true, 5);   // 2 rows (the upper arrow lowers)
      run.SwitchToPage(1);
      run.TypeIntoDesk(1, 1, "500");
      run.Press(f.numberSeatsButton);
      for (int c = 0; c < 2; ++c)
        for (int r = 0; r < 2; ++r) numbered[{c, r}] = run.Desk(c, r);

      QString proposed;
      AnswerFileDialog(folder.Path(), "Seats", &proposed);
      run.Press(f.saveSeatNumbersButton);
      QCOMPARE(proposed, QString("SekiBan.tex"));
      QVERIFY(FileExists(folder / "Seats.tex"));
      QVERIFY(FileExists(folder / "KujiHiki.tex"));
      const std::string zbn = Bytes(folder / "Seats.zbn");
      QVERIFY(zbn.find(Cp932Literal(u8"D,２年１組　座席表\r\nC,2\r\nR,2\r\n")) != std::string::npos);
      // The PDFs of the saved documents may still be on their way: quitting
      // then asks first, and "はい" stops them.
      if (f.typesettingBar->typesetter->IsRunning()) {
        AnswerQuestion(Q(u8"PDF を作っています。中止して終了しますか？"), Q(u8"はい"));
      }
      run.Choose(f.quitAction);
      QVERIFY(!f.window->isVisible());
      QVERIFY(!f.typesettingBar->typesetter->IsRunning());
    }

    // Second run: load the numbering, the roster, paste the drawn numbers, check.
    Run run;
    const Controls& f = run.controls;
    run.SwitchToPage(1);
    AnswerFileDialog(folder.Path(), "Seats.zbn");
    run.Press(f.loadSeatNumbersButton);
    QCOMPARE(f.titleEdit->text(), Q(u8"２年１組　座席表"));
    QCOMPARE(f.seatGridModel->columnCount(), 2);
    QCOMPARE(f.seatGridModel->rowCount(), 2);
    for (const auto& [desk, number] : numbered) QCOMPARE(run.Desk(desk.first, desk.second), number);

    AnswerFileDialog(folder.Path(), "class.csv");
    run.Choose(f.openRosterAction);
    run.Choose(f.showRosterAction);
    run.ClickEntry(1, 1);
    QGuiApplication::clipboard()->setText("3\n1\n2\n");  // three drawn numbers, one per line
    run.Press(f.pasteButton);
    run.Press(f.checkSeatNumbersButton);
    QVERIFY(f.assembleChartAction->isEnabled());
    QString proposed;
    AnswerFileDialog(folder.Path(), "", &proposed);
    run.Press(f.saveNumberNamesButton);
    QCOMPARE(proposed, QString("BanName.csv"));
    QVERIFY(Bytes(folder / "BanName.csv").find(Cp932Literal(u8"$,2,1,佐藤　花子,佐藤,花子,さとう,はなこ\r\n")) !=
            std::string::npos);

    // The chart: 佐藤 drew 1, so sits at the desk numbered 1.
    run.Choose(f.assembleChartAction);
    int column = -1, row = -1;
    for (const auto& [desk, number] : numbered)
      if (number == "1") std::tie(column, row) = desk;
    QCOMPARE(run.ShownDesk(column, row), Q(u8"佐藤　花子"));
    AnswerFileDialog(folder.Path(), "", &proposed);
    run.Choose(f.outputChartAction);
    QCOMPARE(proposed, QString("Zaseki.tex"));
    const std::string chart = Bytes(folder / "Zaseki.tex");
    QVERIFY(chart.find(Cp932Literal(u8"座席表～ルビ付き")) != std::string::npos);
    QVERIFY(chart.find(Cp932Literal(u8"さとう")) != std::string::npos);
  }

 private:
  // One run of the program: the main window with the real platform.
  struct Run : MainWindowHarness {
    Run() {
      window.reset();
      window = std::make_unique<MainWindow>(*state, real, clock, QCoreApplication::applicationFilePath().toStdString());
      real.SetOwner(window.get());
      window->show();
      exposed = QTest::qWaitForWindowExposed(window.get());
      controls = Controls(window.get());
    }
    QtPlatform real;
  };
};

QTEST_MAIN(TestSeatChange)
#include "test_seat_change.moc"
