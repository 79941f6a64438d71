// Nothing the teacher did is lost: every change to the seat grid, the entry
// list and the title can be taken back and done again; quitting asks before
// typed numbers, moved names or a numbering are lost; a list saved
// half-filled is finished another day, a chart with moved names is the same
// chart another day; the window keeps its sizes and folder between runs.

#include <QCheckBox>
#include <QUndoStack>
#include <filesystem>
#include <functional>

#include "MainWindowHarness.h"
#include "core/Messages.h"
#include "core/commands/EntryList.h"
#include "core/formats/SeatNumberFile.h"
#include "output/SeatingChart.h"
#include "core/state/ClassWork.h"
#include "support/Files.h"
#include "ui/window/UndoHistory.h"

using namespace kumoza;
using namespace kumoza::test;

namespace {

// A roster of `students` students: "$,1,生徒　1,生徒,1,せいと,いち" and so on.
std::string ClassOf(int students) {
  std::string text = "%,番,姓名,姓,名,せい,めい\n";
  for (int i = 1; i <= students; ++i) {
    const std::string n = std::to_string(i);
    text += "$," + n + ",生徒　" + n + ",生徒," + n + ",せいと,いち\n";
  }
  return SjisDocument(std::u8string(reinterpret_cast<const char8_t*>(text.data()), text.size()));
}

// A saved numbering of 3 × 2 desks: 1 2 3 in the front row, 4 5 and the
// reserved 500 behind.
const std::u8string_view SeatNumbers3x2 =
    u8"%, ミズハネ 『クモザ』Ver.2.02\n"
    u8"%, 座席番号データ～『クモザ』の読み込み用\n"
    u8"D,１年１組　座席表\n"
    u8"C,3\n"
    u8"R,2\n"
    u8"$,1,2,3,\n"
    u8"$,4,5,500,\n";

}  // namespace

class TestUndoAndResume : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() {
    Restart();
    WriteFile(folder / "class.csv", ClassOf(3));
  }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  void testEveryKindOfStepIsTakenBackAndDoneAgain() {
    const Controls& f = w->controls;
    QVERIFY(!f.undoAction->isEnabled());  // the start is no step
    ShowClass();
    w->SwitchToPage(1);

    OneStep("typing a seat number", [&] { w->TypeIntoEntry(1, 1, "3"); });
    QCOMPARE(ShownEntry(1, 1), QString("3"));
    QVERIFY(HasUnsavedSeatEntries(*w->state));
    OneStep("Delete in the list", [&] {
      w->ClickEntry(1, 1);
      w->PressKey(f.entryListView, Qt::Key_Delete);
    });
    OneStep("paste", [&] {
      w->platform->clipboard = "3\n1\n2\n";
      w->ClickEntry(1, 1);
      w->Press(f.pasteButton);
    });
    w->platform->saveChoiceAnswers.push_back(SaveChoice::Discard);  // the pasted numbers may go
    OneStep("clearing the list", [&] { w->Press(f.clearEntryListButton); }, [&] {
      // Taken back: the numbers, and the buttons they made available.
      QCOMPARE(ShownEntry(1, 3), QString("2"));
      QVERIFY(f.checkSeatNumbersButton->isEnabled() && f.pasteButton->isEnabled());
    });
    w->Choose(f.undoAction);  // cleared by mistake: back again
    OneStep("numbering", [&] { w->Press(f.numberSeatsButton); });
    OneStep("clearing the seat grid", [&] { w->Press(f.clearSeatGridButton); }, [&] {
      QCOMPARE(w->ShownDesk(0, 0), QString::fromStdString(w->Desk(0, 0)));
      QVERIFY(!w->Desk(0, 0).empty());
    });
    w->Choose(f.undoAction);
    OneStep("typing into a desk", [&] { w->TypeIntoDesk(0, 0, "600"); });
    OneStep("Delete on a desk", [&] {
      w->ClickDesk(0, 0);
      w->PressKey(f.seatGridView, Qt::Key_Delete);
    });
    OneStep("a passing check", [&] { w->Press(f.checkSeatNumbersButton); });
    QVERIFY(f.assembleChartAction->isEnabled());
    OneStep("assembly", [&] { w->Choose(f.assembleChartAction); }, [&] {
      QVERIFY(!f.outputChartAction->isEnabled() || w->state->canOutput);
      QCOMPARE(w->state->OccupantAt(DeskOf("1").x(), DeskOf("1").y()), NoStudent);
    });
    const QPoint desk = DeskOf(Cp932Literal(u8"生徒　2"));
    QVERIFY(desk.x() >= 0);
    OneStep("cutting a name", [&] { w->ClickDesk(desk.x(), desk.y(), Qt::ControlModifier); }, [&] {
      QVERIFY(w->state->moveQueue.empty());
      QCOMPARE(w->state->OccupantAt(desk.x(), desk.y()), 1);
      QCOMPARE(w->ShownDesk(desk.x(), desk.y()), Q(u8"生徒　2"));
    });
    QCOMPARE(w->state->moveQueue.size(), std::size_t(1));
    OneStep("pasting the name", [&] { w->ClickDesk(desk.x(), desk.y()); });
    NoStep("a click that has nothing to paste", [&] { w->ClickDesk(desk.x(), desk.y()); });

    // Files loaded over what is there.
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    NoStep("saving the list", [&] { w->Press(f.saveNumberNamesButton); });
    w->TypeIntoEntry(1, 1, "9");
    w->platform->saveChoiceAnswers.push_back(SaveChoice::Discard);  // the typed 9 may go
    w->platform->openAnswers.push_back(folder / "BanName.csv");
    OneStep("loading the number-name file", [&] { w->Press(f.loadNumberNamesButton); }, [&] {
      QCOMPARE(ShownEntry(1, 1), QString("9"));
      QVERIFY(HasUnsavedSeatEntries(*w->state));
    });
    WriteFile(folder / "SekiBan.zbn", Fixture("seat-numbers-example.zbn"));
    w->platform->saveChoiceAnswers.push_back(SaveChoice::Discard);  // the numbering drawn above may go
    w->platform->openAnswers.push_back(folder / "SekiBan.zbn");
    OneStep("loading a seat-number file", [&] { w->Press(f.loadSeatNumbersButton); }, [&] {
      QCOMPARE(f.columnsEdit->text(), QString("5"));  // the settings page shows the old size again
      QCOMPARE(f.seatGridModel->columnCount(), 5);
    });
    QCOMPARE(f.columnsEdit->text(), QString("2"));

    OneStep("the title", [&] {
      w->SwitchToPage(0);
      f.titleEdit->setFocus();
      f.titleEdit->selectAll();
      Type(f.titleEdit, Q(u8"２年３組"));
      QTest::keyClick(f.titleEdit, Qt::Key_Return);
    }, [&] { QCOMPARE(f.titleEdit->text(), Q(u8"１年１組　座席表（５月１日～）")); });
  }

  void testFiftyStepsBackWithTheKeysAndAnOpenEditorKeepsItsOwn() {
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    for (int i = 1; i <= 60; ++i) w->TypeIntoDesk(0, 0, QString::number(i));
    QCOMPARE(f.History()->Stack()->index(), 60);
    f.seatGridView->setFocus();
    for (int i = 0; i < 50; ++i) QTest::keyClick(f.seatGridView, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->ShownDesk(0, 0), QString("10"));
    QTest::keyClick(f.seatGridView, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(w->ShownDesk(0, 0), QString("11"));

    // Ctrl+Z while a desk is being typed into takes back the typing only.
    w->ClickDesk(1, 0);
    QTest::keyClick(f.seatGridView, Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    Type(editor, "77");
    QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(editor->text(), QString());
    QCOMPARE(w->ShownDesk(0, 0), QString("11"));
    QTest::keyClick(editor, Qt::Key_Escape);
    w->Settle();
    QCOMPARE(f.History()->Stack()->index(), 11);  // the escaped typing is no step
  }

  void testQuittingAsksOnlyWhenTypedNumbersAreUnsaved() {
    const std::string question = Utf8(u8"入力した座席番号が保存されていません。保存しますか？");
    struct Case {
      const char* name;
      bool typed;
      std::optional<SaveChoice> answer;
      std::optional<std::optional<std::string>> savePath;  // the save dialog's answer, when one is shown
      bool closes;
    };
    const Case cases[] = {
        {"nothing typed", false, std::nullopt, std::nullopt, true},
        {"キャンセル", true, SaveChoice::Cancel, std::nullopt, false},
        {"保存しない", true, SaveChoice::Discard, std::nullopt, true},
        {"保存", true, SaveChoice::Save, std::optional<std::string>(folder / "Quit.csv"), true},
        {"保存, the dialog cancelled", true, SaveChoice::Save, std::optional<std::string>(), false},
    };
    for (const Case& c : cases) {
      Restart();
      ShowClass();
      w->SwitchToPage(1);
      if (c.typed) w->TypeIntoEntry(1, 2, "5");
      if (c.answer) w->platform->saveChoiceAnswers.push_back(*c.answer);
      if (c.savePath) w->platform->saveAnswers.push_back(*c.savePath);
      w->Choose(w->controls.quitAction);  // "終了"
      w->Settle();
      QVERIFY2(w->window->isVisible() == !c.closes, c.name);
      QCOMPARE(w->platform->questions, c.answer ? std::vector<std::string>{question} : std::vector<std::string>{});
      QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
      if (c.savePath && *c.savePath) {
        QVERIFY(ReadFile(**c.savePath).find("$,2,5,") != std::string::npos);
      }
    }

    // Saved, then the window's close box: nothing is asked.
    Restart();
    ShowClass();
    w->SwitchToPage(1);
    w->TypeIntoEntry(1, 2, "5");
    w->platform->saveAnswers.push_back(folder / "Saved.csv");
    w->Press(w->controls.saveNumberNamesButton);
    QVERIFY(w->window->close());
    QVERIFY(w->platform->questions.empty());
  }

  void testMovedNamesAreKeptThroughSavingQuittingAndLoading() {
    WriteFile(folder / "Seats.zbn", SjisDocument(SeatNumbers3x2));
    const std::string moved = Utf8(u8"名前を動かした席が保存されていません。保存しますか？");

    // Day one: the numbering loaded, the drawn numbers 3, 1, 2 pasted, checked and saved.
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    LoadNumbering();
    ShowClass();
    w->platform->clipboard = "3\n1\n2\n";
    w->ClickEntry(1, 1);
    w->Press(f.pasteButton);
    w->Press(f.checkSeatNumbersButton);
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    w->Press(f.saveNumberNamesButton);
    w->Choose(f.assembleChartAction);
    QCOMPARE(w->ShownDesk(2, 0), Q(u8"生徒　1"));
    QCOMPARE(w->ShownDesk(0, 0), Q(u8"生徒　2"));

    // Two names moved: 生徒 1 to desk 5 (made free with Delete), 生徒 2 to desk 3.
    w->ClickDesk(2, 0, Qt::ControlModifier);
    w->ClickDesk(0, 0, Qt::ControlModifier);
    QCOMPARE(ShownEntry(1, 1), QString());  // in hand: at no desk
    w->ClickDesk(1, 1);
    w->PressKey(f.seatGridView, Qt::Key_Delete);
    w->ClickDesk(1, 1);
    w->ClickDesk(2, 0);
    QCOMPARE(w->ShownDesk(1, 1), Q(u8"生徒　1"));
    QCOMPARE(w->ShownDesk(2, 0), Q(u8"生徒　2"));
    QCOMPARE(w->ShownDesk(0, 0), QString());
    QCOMPARE((QStringList{ShownEntry(1, 1), ShownEntry(1, 2), ShownEntry(1, 3)}), (QStringList{"5", "3", "2"}));

    // Quitting with the moves unsaved asks; "キャンセル" keeps the window.
    w->platform->saveChoiceAnswers.push_back(SaveChoice::Cancel);
    w->Choose(f.quitAction);
    w->Settle();
    QVERIFY(w->window->isVisible());
    QCOMPARE(w->platform->questions, std::vector<std::string>{moved});

    // Saved, then quit: nothing more is asked.
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    w->Press(f.saveNumberNamesButton);
    std::vector<QString> shown;
    std::vector<std::int32_t> occupants;
    for (int row = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column) {
        const std::int32_t occupant = w->state->OccupantAt(column, row);
        occupants.push_back(occupant);
        shown.push_back(occupant == NoStudent ? QString() : w->ShownDesk(column, row));
      }
    }
    const std::string chart = SeatingChartText(*w->state, RubyMode::WithRuby);
    w->Choose(f.quitAction);
    w->Settle();
    QVERIFY(!w->window->isVisible());
    QCOMPARE(w->platform->questions.size(), std::size_t(1));

    // Day two: a new run loads the numbering and the list and assembles: the same chart.
    Restart();
    const Controls& g = w->controls;
    w->SwitchToPage(1);
    LoadNumbering();
    w->platform->openAnswers.push_back(folder / "BanName.csv");
    w->Press(g.loadNumberNamesButton);
    w->Choose(g.assembleChartAction);
    for (int row = 0, k = 0; row < 2; ++row) {
      for (int column = 0; column < 3; ++column, ++k) {
        const std::int32_t occupant = w->state->OccupantAt(column, row);
        QCOMPARE(occupant, occupants[k]);
        QCOMPARE(occupant == NoStudent ? QString() : w->ShownDesk(column, row), shown[k]);
      }
    }
    QCOMPARE(SeatingChartText(*w->state, RubyMode::WithRuby), chart);
    QVERIFY(w->window->close());  // loaded and assembled: nothing to ask
    QVERIFY(w->platform->questions.empty());
  }

  // Loading a seat-number file over a numbering never saved asks first:
  // "キャンセル" keeps the numbering and loads nothing, "保存しない" loads,
  // "保存" writes the numbering's three files and then loads.
  void testLoadingSeatNumbersAsksBeforeAnUnsavedNumberingIsLost() {
    const std::string numbering = Utf8(u8"座席番号発生で付けた座席番号が保存されていません。保存しますか？");
    for (SaveChoice answer : {SaveChoice::Cancel, SaveChoice::Discard, SaveChoice::Save}) {
      Restart();
      WriteFile(folder / "Seats.zbn", SjisDocument(SeatNumbers3x2));
      for (const char* name : {"SekiBan.tex", "SekiBan.zbn", "KujiHiki.tex"}) std::filesystem::remove(NativePath(folder / name));
      w->SwitchToPage(1);
      w->Press(w->controls.numberSeatsButton);
      QVERIFY(w->state->numberingUnsaved);
      const int columns = w->state->seatGrid.columns;
      QVERIFY(columns != 3);
      const CellTable drawn = w->state->seatGrid;
      w->platform->saveChoiceAnswers.push_back(answer);
      if (answer == SaveChoice::Save) w->platform->saveAnswers.push_back(folder / "SekiBan.tex");
      LoadNumbering();
      w->Settle();
      QCOMPARE(w->platform->questions, std::vector<std::string>{numbering});
      if (answer == SaveChoice::Cancel) {
        QCOMPARE(w->platform->openAnswers.size(), 1u);  // no file was asked for
        w->platform->openAnswers.clear();
        QVERIFY(w->state->numberingUnsaved);
        QCOMPARE(w->state->seatGrid.columns, columns);
        QVERIFY(w->state->seatGrid.cells == drawn.cells);
        continue;
      }
      QVERIFY(w->platform->openAnswers.empty());
      QCOMPARE(w->state->seatGrid.columns, 3);  // the file's numbering
      QVERIFY(!w->state->numberingUnsaved);
      QCOMPARE(FileExists(folder / "SekiBan.zbn"), answer == SaveChoice::Save);
      if (answer == SaveChoice::Save) {
        // The numbering drawn, saved before it was replaced.
        AppState saved;
        ReadSeatNumberFile(saved, folder / "SekiBan.zbn", "SekiBan.zbn");
        QCOMPARE(saved.seatGrid.columns, columns);
        for (int row = 0; row < drawn.rows; ++row) {
          for (int column = 0; column < drawn.columns; ++column) {
            QCOMPARE(saved.seatGrid.At(column, row), drawn.At(column, row));
          }
        }
        if (w->controls.typesettingBar->typesetter->IsRunning()) w->WaitForPdfs();
      }
    }
  }

  void testQuittingAsksBeforeNamesInHandOrAnUnsavedNumberingAreLost() {
    const std::string numbering = Utf8(u8"座席番号発生で付けた座席番号が保存されていません。保存しますか？");
    // Right after "座席番号発生": "キャンセル" stays, "保存しない" quits.
    for (SaveChoice answer : {SaveChoice::Cancel, SaveChoice::Discard}) {
      Restart();
      w->SwitchToPage(1);
      w->Press(w->controls.numberSeatsButton);
      w->platform->saveChoiceAnswers.push_back(answer);
      w->Choose(w->controls.quitAction);
      w->Settle();
      QCOMPARE(w->window->isVisible(), answer == SaveChoice::Cancel);
      QCOMPARE(w->platform->questions, std::vector<std::string>{numbering});
    }

    // "保存" writes the three files as the button does; while their PDFs are
    // made the program stays open, and afterwards quits without asking.
    Restart();
    w->SwitchToPage(1);
    w->Press(w->controls.numberSeatsButton);
    w->platform->saveChoiceAnswers.push_back(SaveChoice::Save);
    w->platform->saveAnswers.push_back(folder / "SekiBan.tex");
    w->Choose(w->controls.quitAction);
    w->Settle();
    for (const char* name : {"SekiBan.tex", "SekiBan.zbn", "KujiHiki.tex"}) QVERIFY2(FileExists(folder / name), name);
    QVERIFY(!w->state->numberingUnsaved);
    if (w->window->isVisible()) {
      QVERIFY(w->controls.typesettingBar->makePdfBox->isChecked());
      w->WaitForPdfs();
      QVERIFY(FileExists(folder / "KujiHiki.pdf"));
      w->Choose(w->controls.quitAction);
      w->Settle();
    }
    QVERIFY(!w->window->isVisible());
    QCOMPARE(w->platform->questions, std::vector<std::string>{numbering});

    // A name cut and not put down: "いいえ" stays; "はい" goes on to the
    // moved seat, which may go unsaved.
    Restart();
    WriteFile(folder / "Seats.zbn", SjisDocument(SeatNumbers3x2));
    w->SwitchToPage(1);
    LoadNumbering();
    ShowClass();
    w->platform->clipboard = "3\n1\n2\n";
    w->ClickEntry(1, 1);
    w->Press(w->controls.pasteButton);
    w->Press(w->controls.checkSeatNumbersButton);
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    w->Press(w->controls.saveNumberNamesButton);
    w->Choose(w->controls.assembleChartAction);
    w->ClickDesk(0, 0, Qt::ControlModifier);  // 生徒 2
    const std::string inHand = Utf8(u8"次の生徒の名前は移動の途中で、どの机にも置かれていません。\n"
                                    u8"　2番　生徒　2\n"
                                    u8"終了すると、この名前は座席表から消えます。終了しますか？");
    w->platform->yesNoAnswers = {false, true};
    w->platform->saveChoiceAnswers.push_back(SaveChoice::Discard);
    w->Choose(w->controls.quitAction);
    w->Settle();
    QVERIFY(w->window->isVisible());
    w->Choose(w->controls.quitAction);
    w->Settle();
    QVERIFY(!w->window->isVisible());
    QCOMPARE(w->platform->questions,
             (std::vector<std::string>{inHand, inHand, Utf8(u8"名前を動かした席が保存されていません。保存しますか？")}));
  }

  void testAPartialListIsFinishedInAFreshWindow() {
    // Day one: two of three numbers, saved.
    ShowClass();
    w->SwitchToPage(1);
    w->TypeIntoEntry(1, 1, "3");
    w->TypeIntoEntry(1, 3, "1");
    QVERIFY(w->controls.saveNumberNamesButton->isEnabled());
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    w->Press(w->controls.saveNumberNamesButton);
    QVERIFY(w->platform->messages.empty());

    // Day two: a new run loads it, finishes it, checks it and saves it.
    Restart();
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    w->platform->openAnswers.push_back(folder / "BanName.csv");
    w->Press(f.loadNumberNamesButton);
    QCOMPARE(ShownEntry(1, 1), QString("3"));
    QCOMPARE(ShownEntry(1, 2), QString());
    QCOMPARE(ShownEntry(2, 2), Q(u8"生徒　2"));
    QVERIFY(f.checkSeatNumbersButton->isEnabled() && f.saveNumberNamesButton->isEnabled());
    w->Press(f.checkSeatNumbersButton);
    QCOMPARE(w->platform->messages.back(), Utf8(u8"座席番号が全部埋まっていません\n出席番号 2"));
    w->TypeIntoEntry(1, 2, "2");
    w->Press(f.checkSeatNumbersButton);
    QCOMPARE(w->platform->messages.size(), std::size_t(1));  // passed
    QVERIFY(f.assembleChartAction->isEnabled());
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    w->Press(f.saveNumberNamesButton);
    QCOMPARE(ReadFile(folder / "BanName.csv"),
             SjisDocument(u8"%, ミズハネ 『クモザ』Ver.2.02\n"
                          u8"%, 番号・氏名データ～『クモザ』の読み込み用\n"
                          u8"C,3\n"
                          u8"R,4\n"
                          u8"%,番,席,　名　　前　,\n"
                          u8"$,1,3,生徒　1,生徒,1,せいと,いち\n"
                          u8"$,2,2,生徒　2,生徒,2,せいと,いち\n"
                          u8"$,3,1,生徒　3,生徒,3,せいと,いち\n"));
    QVERIFY(w->window->close());  // saved: nothing to ask
  }

  void testAResumedListKeepsItsReadingsAndTheChoiceOfThem() {
    // Day one: every number typed, the list saved with the roster's readings.
    ShowClass();
    w->SwitchToPage(1);
    for (int row = 1; row <= 3; ++row) w->TypeIntoEntry(1, row, QString::number(row));
    w->platform->saveAnswers.push_back(folder / "BanName.csv");
    w->Press(w->controls.saveNumberNamesButton);
    // A list saved from a roster without readings.
    WriteFile(folder / "Plain.csv", SjisDocument(u8"%, ミズハネ 『クモザ』Ver.2.02\n"
                                                 u8"%, 番号・氏名データ～『クモザ』の読み込み用\n"
                                                 u8"C,3\nR,4\n%,番,席,　名　　前　,\n"
                                                 u8"$,1,1,生徒　1,生徒,1,,\n$,2,2,生徒　2,生徒,2,,\n$,3,3,生徒　3,生徒,3,,\n"));

    struct Case {
      const char* file;
      bool choiceOpen;
      bool chooseWithout;
    };
    for (const Case& c : {Case{"BanName.csv", true, true}, Case{"BanName.csv", true, false}, Case{"Plain.csv", false, false}}) {
      // Another day: the list alone is loaded, without the roster.
      Restart();
      const Controls& f = w->controls;
      w->SwitchToPage(1);
      w->platform->openAnswers.push_back(folder / c.file);
      w->Press(f.loadNumberNamesButton);
      w->SwitchToPage(0);
      QCOMPARE(f.withRubyRadio->isEnabled(), c.choiceOpen);
      QCOMPARE(f.withoutRubyRadio->isEnabled(), c.choiceOpen);
      // The buttons show the chart that would be written; closed, they say why.
      QCOMPARE(f.withRubyRadio->isChecked(), c.choiceOpen);
      QCOMPARE(f.rubyGroup->toolTip().isEmpty(), c.choiceOpen);
      if (c.chooseWithout) QTest::mouseClick(f.withoutRubyRadio, Qt::LeftButton);

      for (int desk = 0; desk < 3; ++desk) w->state->seatGrid.Set(desk, 0, std::to_string(desk + 1));
      f.window->ShowAll();
      w->Choose(f.assembleChartAction);
      w->platform->saveAnswers.push_back(folder / "Zaseki.tex");
      w->Choose(f.outputChartAction);
      w->WaitForPdfs();
      const std::string chart = ReadFile(folder / "Zaseki.tex");
      const bool withReadings = c.choiceOpen && !c.chooseWithout;
      QVERIFY2((chart.find(Cp932Literal(u8"\\ruby{\\Bf 生徒}{せいと}")) != std::string::npos) == withReadings, c.file);
      QVERIFY2((chart.find(Cp932Literal(u8"\\Bf 生徒　2")) != std::string::npos) == !withReadings, c.file);
      QCOMPARE(w->platform->messages, std::vector<std::string>{});
      QCOMPARE(w->platform->questions, std::vector<std::string>{});
    }
  }

  void testSizesAndTheFolderAreKeptAcrossARestart() {
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    w->ClickArrow(f.tableWidthUpDown, false, 20);   // 400
    w->ClickArrow(f.tableHeightUpDown, true, 15);   // 200: the upper arrow makes it lower
    w->ClickArrow(f.cellWidthUpDown, false, 10);    // 70
    w->ClickArrow(f.cellHeightUpDown, false, 4);    // 28
    w->ClickArrow(f.fontSizeUpDown, true, 2);       // 12
    ShowClass();  // chooses class.csv in `folder`

    Restart(MainWindowHarness::Settings::Kept);
    const Controls& g = w->controls;
    w->SwitchToPage(1);
    QCOMPARE((QList<int>{w->Sizes().tableWidth, w->Sizes().tableHeight, w->Sizes().cellWidth, w->Sizes().cellHeight,
                         w->Sizes().fontSize}),
             (QList<int>{400, 200, 70, 28, 12}));
    QCOMPARE(g.seatGridView->size(), QSize(400, 200));
    QCOMPARE(g.seatGridView->columnWidth(0), 70);
    QCOMPARE(g.seatGridView->rowHeight(0), 28);
    QCOMPARE((QStringList{g.tableWidthEdit->text(), g.tableHeightEdit->text(), g.cellWidthEdit->text(),
                          g.cellHeightEdit->text(), g.fontSizeEdit->text()}),
             (QStringList{"400", "200", "70", "28", "12"}));
    QCOMPARE(w->state->workingFolder, folder.Path());
    w->platform->openAnswers.push_back(std::nullopt);
    w->Choose(g.openRosterAction);
    QCOMPARE(w->platform->openDialogs.back().folder, folder.Path());  // the dialog opens there

    // A fresh machine starts from the defaults.
    Restart();
    QCOMPARE(w->Sizes().tableWidth, 420);
    QVERIFY(w->state->workingFolder.empty());
  }

 private:
  // A new run of the program: the old window goes first (one instance at a time).
  void Restart(MainWindowHarness::Settings settings = MainWindowHarness::Settings::Fresh) {
    w.reset();
    w = std::make_unique<MainWindowHarness>(settings);
  }

  void LoadNumbering() {
    w->platform->openAnswers.push_back(folder / "Seats.zbn");
    w->Press(w->controls.loadSeatNumbersButton);
  }

  void ShowClass() {
    w->platform->openAnswers.push_back(folder / "class.csv");
    w->Choose(w->controls.openRosterAction);
    w->Choose(w->controls.showRosterAction);
  }

  QString ShownEntry(int column, int listRow) const {
    return w->controls.entryListModel->index(listRow - 1, column).data().toString();
  }

  // The desk that shows `text`, or (-1, -1).
  QPoint DeskOf(const std::string& text) const {
    for (int row = 0; row < w->state->seatGrid.rows; ++row) {
      for (int column = 0; column < w->state->seatGrid.columns; ++column) {
        if (w->Desk(column, row) == text) return {column, row};
      }
    }
    return {-1, -1};
  }

  int StepIndex() const { return w->controls.History()->Stack()->index(); }

  // `action` pushes exactly one step; undo brings back the class data as it
  // was (and `undone` checks what the window shows then); redo the data after.
  void OneStep(const char* what, const std::function<void()>& action, const std::function<void()>& undone = {}) {
    const ClassWork before = *w->state;
    const int index = StepIndex();
    action();
    w->Settle();
    const ClassWork after = *w->state;
    QVERIFY2(StepIndex() == index + 1, what);
    QVERIFY2(WorkChanged(before, after), what);
    QVERIFY2(w->controls.undoAction->isEnabled(), what);
    w->Choose(w->controls.undoAction);
    QVERIFY2(ClassWork(*w->state) == before, what);
    QVERIFY2(w->controls.redoAction->isEnabled(), what);
    if (undone) {
      undone();
      if (QTest::currentTestFailed()) QFAIL(what);
    }
    w->Choose(w->controls.redoAction);
    QVERIFY2(ClassWork(*w->state) == after, what);
    QVERIFY2(StepIndex() == index + 1, what);
  }

  void NoStep(const char* what, const std::function<void()>& action) {
    const int index = StepIndex();
    action();
    w->Settle();
    QVERIFY2(StepIndex() == index, what);
  }

  TempFolder folder;
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestUndoAndResume)
#include "test_undo_and_resume.moc"
