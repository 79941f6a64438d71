// The main window as a whole: its state right after start-up, the enabling
// of menu items and buttons as the commands run, accessible names, errors
// that escape a command.

#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QRadioButton>

#include "MainWindowHarness.h"
#include "support/Files.h"
#include "ui/UError.h"

using namespace kumoza;
using namespace kumoza::test;

// Headers, corner buttons, scroll arrows and the menu bar's overflow button
// belong to the control around them, which carries the name.
static bool PartOfAControl(QWidget* widget) {
  for (QWidget* around = widget->parentWidget(); around; around = around->parentWidget()) {
    if (qobject_cast<QAbstractItemView*>(around) || qobject_cast<QTabBar*>(around) || qobject_cast<QMenuBar*>(around))
      return true;
  }
  return false;
}

class TestMainWindow : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() { w = std::make_unique<MainWindowHarness>(); }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testAtStartEveryCommandFlagIsOffAndTheSettingsPageIsShown() {
    TForm1& f = *w->form;
    QCOMPARE(f.windowTitle(), Q(u8"座席表作成"));
    QCOMPARE(f.PageControl1->currentWidget(), f.TabSheet1);
    QVERIFY(f.Open->isEnabled());
    QVERIFY(f.Quit->isEnabled());
    QVERIFY(f.Manual->isEnabled());
    QVERIFY(f.About->isEnabled());
    for (QAction* off : {f.DLoad, f.Zaseki, f.OutPut}) QVERIFY2(!off->isEnabled(), qPrintable(off->text()));
    for (QAbstractButton* off : {static_cast<QAbstractButton*>(f.BitBtn5), static_cast<QAbstractButton*>(f.BitBtn6),
                                 static_cast<QAbstractButton*>(f.BitBtn7), static_cast<QAbstractButton*>(f.BitBtn10),
                                 static_cast<QAbstractButton*>(f.RadioButton1),
                                 static_cast<QAbstractButton*>(f.RadioButton2)}) {
      QVERIFY2(!off->isEnabled(), qPrintable(off->text()));
    }
    for (QPushButton* on : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4, f.BitBtn8, f.BitBtn9}) {
      QVERIFY2(on->isEnabled(), qPrintable(on->text()));
    }
    QVERIFY(f.RadioButton2->isChecked());  // "ルビ付き" selected but not changeable
    QVERIFY(f.RadioButton3->isChecked());  // "姓　名"
    QCOMPARE(f.Edit3->text(), Q(u8"１年１組　座席表（５月１日～）"));
    QCOMPARE(f.Edit1->text(), QString("5"));
    QCOMPARE(f.Edit2->text(), QString("7"));
    QCOMPARE(f.Edit9->text(), QString("35"));
    QVERIFY(!f.Label10->isVisible());

    QHeaderView* header = f.StringGrid3->horizontalHeader();
    QCOMPARE(f.EntryListCells->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), Q(u8"番"));
    QCOMPARE(f.EntryListCells->headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), Q(u8"席"));
    QCOMPARE(f.EntryListCells->headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), Q(u8"　名　　前　"));
    QCOMPARE(header->sectionSize(0), 18);
    QCOMPARE(header->sectionSize(1), 22);
    QCOMPARE(header->sectionSize(2), 80);
    QCOMPARE(f.EntryListCells->rowCount(), 1);  // one empty row under the header
    QCOMPARE(w->DeskPanelColour(), QColor(0, 0, 255));
    QVERIFY(f.Form2 && !f.Form2->isVisible());
  }

  void testOpeningAndShowingTheRosterEnableTheirCommands() {
    TempFolder folder;
    WriteFile(folder / "class.csv", SjisDocument(u8"%,番,姓名,姓,名,せい,めい\n"
                                                 u8"$,1,山田　太郎,山田,太郎,やまだ,たろう\n"
                                                 u8"$,2,佐藤　花子,佐藤,花子,さとう,はなこ\n"));
    w->platform->openAnswers.push_back(folder / "class.csv");
    w->Choose(w->form->Open);
    TForm1& f = *w->form;
    QVERIFY(f.DLoad->isEnabled());
    QVERIFY(f.OutPut->isEnabled());
    QVERIFY(f.RadioButton1->isEnabled());  // the first student has a reading
    QVERIFY(!f.BitBtn5->isEnabled());

    w->Choose(f.DLoad);
    QVERIFY(f.BitBtn5->isEnabled());
    QVERIFY(f.BitBtn10->isEnabled());
    QCOMPARE(f.EntryListCells->rowCount(), 2);
    QCOMPARE(f.EntryListCells->index(1, 2).data().toString(), Q(u8"佐藤　花子"));

    w->SwitchToPage(1);
    w->Press(f.BitBtn1);  // the seat grid's "クリア"
    QVERIFY(!f.OutPut->isEnabled());
    QVERIFY(!f.Zaseki->isEnabled());
    QVERIFY(f.DLoad->isEnabled());
  }

  void testARosterWithoutReadingsDisablesTheRubyChoice() {
    TempFolder folder;
    WriteFile(folder / "plain.csv", SjisDocument(u8"$,1,山田　太郎,山田,太郎\n"));
    w->state->canChooseRuby = true;
    w->form->ShowFlags();
    w->platform->openAnswers.push_back(folder / "plain.csv");
    w->Choose(w->form->Open);
    QVERIFY(!w->form->RadioButton1->isEnabled());
    QVERIFY(!w->form->RadioButton2->isEnabled());
    QVERIFY(w->form->RadioButton2->isChecked());
  }

  void testNumberingFillsTheShownGrid() {
    w->SwitchToPage(1);
    w->Press(w->form->BitBtn3);
    QStringList shown;
    for (int c = 0; c < 5; ++c)
      for (int r = 0; r < 7; ++r) shown << w->ShownDesk(c, r);
    QCOMPARE(shown.size(), 35);
    for (int n = 1; n <= 35; ++n) QVERIFY2(shown.contains(QString::number(n)), qPrintable(QString::number(n)));
  }

  void testAnErrorThatEscapesACommandIsToldAndTheProgramGoesOn() {
    w->platform->throwOnOpen = true;
    w->Choose(w->form->Open);
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
    QVERIFY(QString::fromStdString(w->platform->messages[0]).contains("the disk went away"));
    QVERIFY(w->form->isVisible());
    w->SwitchToPage(1);
    w->Press(w->form->BitBtn3);  // the window still works
    QVERIFY(!w->Desk(0, 0).empty());
  }

  void testQuitClosesTheWindowAndReleasesTheLock() {
    QVERIFY(w->state->instanceMutex >= 0);
    w->Choose(w->form->Quit);
    QVERIFY(!w->form->isVisible());
    QCOMPARE(w->state->instanceMutex, -1);
    QVERIFY(w->platform->messages.empty());  // nothing asked, nothing said
  }

  void testTheDuplicateWindowShowsTheReportAndIsLeftWithItsButton() {
    w->state->duplicateReport = {sjis(u8"重複座席番号"), "3", "7"};
    w->state->canShowDuplicates = true;
    w->form->ShowFlags();
    w->SwitchToPage(1);
    bool shown = false;
    QString memo;
    QTimer::singleShot(0, w->form.get(), [&] {
      TForm2* window = w->form->Form2;
      shown = window->isVisible() && window->isModal();
      memo = window->Memo1->toPlainText();
      QTest::mouseClick(window->BitBtn1, Qt::LeftButton);  // "戻る"
    });
    w->Press(w->form->BitBtn6);
    QVERIFY(shown);
    QCOMPARE(memo, Q(u8"重複座席番号\n3\n7"));
    QVERIFY(!w->form->Form2->isVisible());
    QCOMPARE(w->form->Form2->windowTitle(), Q(u8"エラー表示"));
  }

  void testEveryControlHasAnAccessibleNameAndItsHintAsDescription() {
    QStringList nameless, hintless;
    QList<QWidget*> controls;
    for (QWidget* widget : w->form->findChildren<QWidget*>()) {
      if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
          qobject_cast<QAbstractItemView*>(widget) || qobject_cast<UpDown*>(widget)) {
        controls << widget;
      }
    }
    QVERIFY(controls.size() > 40);
    for (QWidget* control : controls) {
      if (PartOfAControl(control)) continue;
      if (control->accessibleName().isEmpty()) nameless << control->metaObject()->className() + QString(" ") + control->objectName();
      if (!control->toolTip().isEmpty() && control->accessibleDescription() != control->toolTip())
        hintless << control->accessibleName();
    }
    QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(", ")));
    QVERIFY2(hintless.isEmpty(), qPrintable(hintless.join(", ")));
    QCOMPARE(w->form->Edit1->accessibleName(), Q(u8"列　数"));
    QCOMPARE(w->form->BitBtn9->accessibleDescription(), Q(u8"座席番号表を保存しておく"));
  }

 private:
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
