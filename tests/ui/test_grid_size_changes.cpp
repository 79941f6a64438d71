// The classroom made smaller and larger again: desks hidden by a smaller
// size bring back no number or student of an older numbering or seating
// once a new one was made, and a change of the size is an undo step of its
// own, taken back whole (the settings and the seat grid) before anything
// done earlier.

#include <QCheckBox>
#include <QUndoStack>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <regex>

#include "MainWindowHarness.h"
#include "core/state/ClassWork.h"
#include "output/Messages.h"
#include "support/Files.h"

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

// Every whole number that `pattern`'s first group finds in `text`, ascending.
std::vector<int> NumbersIn(const std::string& text, const char* pattern) {
  std::vector<int> numbers;
  const std::regex found(pattern);
  for (auto it = std::sregex_iterator(text.begin(), text.end(), found); it != std::sregex_iterator(); ++it) {
    numbers.push_back(std::stoi((*it)[1].str()));
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

std::vector<int> OneTo(int last) {
  std::vector<int> numbers(static_cast<std::size_t>(last));
  for (int i = 0; i < last; ++i) numbers[static_cast<std::size_t>(i)] = i + 1;
  return numbers;
}

// The names in the desk cells of the chart's first page (its first table,
// the chart without ruby), each as often as it is printed.
std::map<std::string, int> NamesOnPageOne(const std::string& chart) {
  std::map<std::string, int> names;
  const std::size_t begin = chart.find("\\begin{tabular}");
  const std::size_t end = chart.find("\\end{tabular}");
  if (begin == std::string::npos || end == std::string::npos) return names;
  std::size_t line = chart.find("\r\n", begin) + 2;
  while (line < end) {
    const std::size_t next = chart.find("\r\n", line);
    std::string row = chart.substr(line, next - line);
    if (auto rule = row.find("\\\\ \\hline"); rule != std::string::npos) row.erase(rule);
    std::size_t start = 0;
    while (start <= row.size()) {
      std::size_t stop = row.find('&', start);
      if (stop == std::string::npos) stop = row.size();
      std::string cell = row.substr(start, stop - start);
      if (cell.starts_with("\\Bf ")) cell.erase(0, 4);
      if (!cell.empty()) ++names[DecodeCp932(cell)];
      start = stop + 1;
    }
    line = next + 2;
  }
  return names;
}

}  // namespace

class TestGridSizeChanges : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PrepareTestApplication(); }
  void init() {
    scratch.emplace();  // each test its own folder: the slips have one name in a folder
    Restart();
    WriteFile(Folder() / "class.csv", ClassOf(35));
  }
  void cleanup() {
    QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    w.reset();
  }

  // 5 × 7 numbered, 7 → 6 rows, cleared and numbered anew, 6 → 7 rows: the
  // seventh row holds no number of the first numbering, so it cannot be
  // saved as it is; with the back row reserved, the sheet, the slips and the
  // seat-number file hold each number of the new numbering once.
  void testANewNumberingOfASmallerGridBringsBackNoOldNumber() {
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    w->Press(f.numberSeatsButton);
    SetRows(6);
    w->Press(f.clearSeatGridButton);
    w->Press(f.numberSeatsButton);
    SetRows(7);
    for (int column = 0; column < 5; ++column) QCOMPARE(w->ShownDesk(column, 6), QString());

    w->platform->saveAnswers.push_back(Folder() / "SekiBan.tex");
    w->Press(f.saveSeatNumbersButton);
    QCOMPARE(w->platform->messages, std::vector<std::string>{messages::DeskWithoutSeatNumber(0, 6)});
    QVERIFY(!FileExists(Folder() / "SekiBan.tex") && !FileExists(Folder() / "KujiHiki.tex"));
    w->platform->saveAnswers.clear();

    for (int column = 0; column < 5; ++column) w->TypeIntoDesk(column, 6, QString::number(500 + column));
    w->platform->saveAnswers.push_back(Folder() / "SekiBan.tex");
    w->Press(f.saveSeatNumbersButton);
    QCOMPARE(w->platform->messages.size(), std::size_t(1));
    QCOMPARE(NumbersIn(ReadFile(Folder() / "SekiBan.tex"), R"(\{\\Bf (\d+)\})"), OneTo(30));
    QCOMPARE(NumbersIn(ReadFile(Folder() / "KujiHiki.tex"), R"(\{\\Huge\\Bf (\d+)\})"), OneTo(30));
    std::vector<int> filed = OneTo(30);
    for (int reserved = 500; reserved < 505; ++reserved) filed.push_back(reserved);
    QCOMPARE(NumbersIn(ReadFile(Folder() / "SekiBan.zbn"), R"((\d+),)"), filed);
  }

  // A class of 35 seated on 6 × 6, then a 7 × 5 numbering (cleared, numbered,
  // saved and loaded again, or only a 7 × 5 file loaded), then 5 → 6 rows:
  // the sixth row is empty, assembly seats everybody once and the chart
  // prints every student once.
  void testANewNumberingOfASmallerGridBringsBackNoOldStudent() {
    struct Case {
      const char* name;
      bool clearNumberAndSave;
    };
    for (const Case& c : {Case{"cleared, numbered, saved and loaded", true}, Case{"a 7 x 5 file loaded", false}}) {
      Restart();
      const Controls& f = w->controls;
      SeatThirtyFiveOnSixBySix();
      SetColumnsAndRows(7, 5);
      if (c.clearNumberAndSave) {
        w->Press(f.clearSeatGridButton);
        w->Press(f.numberSeatsButton);
        w->platform->saveAnswers.push_back(Folder() / "SekiBan.tex");
        w->Press(f.saveSeatNumbersButton);
        w->platform->openAnswers.push_back(Folder() / "SekiBan.zbn");
      } else {
        WriteFile(Folder() / "Small.zbn", SevenByFiveNumbering());
        w->platform->saveChoiceAnswers.push_back(SaveChoice::Discard);  // the 6 x 6 numbering, never saved
        w->platform->openAnswers.push_back(Folder() / "Small.zbn");
      }
      w->Press(f.loadSeatNumbersButton);
      SetRows(6);
      for (int column = 0; column < 7; ++column) QVERIFY2(w->ShownDesk(column, 5).isEmpty(), c.name);

      w->Press(f.checkSeatNumbersButton);  // a cleared grid asks for the check again
      w->Choose(f.assembleChartAction);
      QVERIFY2(w->platform->messages.empty(), c.name);  // everybody seated, no numbered desk empty
      std::map<QString, int> shown;
      for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) ++shown[w->ShownDesk(column, row)];
      }
      QCOMPARE(shown[QString()], 7);
      QCOMPARE(shown.size(), std::size_t(36));  // the empty text and 35 names, each on one desk

      w->SwitchToPage(0);
      f.withoutRubyRadio->click();
      w->platform->saveAnswers.push_back(Folder() / "Zaseki.tex");
      w->Choose(f.outputChartAction);
      const std::map<std::string, int> printed = NamesOnPageOne(ReadFile(Folder() / "Zaseki.tex"));
      QCOMPARE(printed.size(), std::size_t(35));
      for (const auto& [name, times] : printed) QVERIFY2(times == 1, (name + " printed twice").c_str());
      QVERIFY2(w->platform->unexpected.empty(), w->Unscripted().c_str());
    }
  }

  // Ctrl+Z after the columns and rows were changed and the page switched
  // takes back the whole size change, the settings and the grid, and only
  // then what was typed on the grid before it.
  void testChangingTheGridSizeIsOneUndoStep() {
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    w->TypeIntoDesk(0, 0, "9");
    const int typed = StepIndex();
    w->SwitchToPage(0);
    w->ClickArrow(f.columnsUpDown, true);     // 6 columns
    w->ClickArrow(f.rowsUpDown, true, 2);     // 5 rows: the upper arrow lowers
    w->SwitchToPage(1);
    QCOMPARE(StepIndex(), typed + 1);
    ExpectSize(6, 5);

    f.seatGridView->setFocus();
    QTest::keyClick(f.seatGridView, Qt::Key_Z, Qt::ControlModifier);
    ExpectSize(5, 7);
    QCOMPARE(w->ShownDesk(0, 0), QString("9"));
    QTest::keyClick(f.seatGridView, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->ShownDesk(0, 0), QString());
    ExpectSize(5, 7);
    QTest::keyClick(f.seatGridView, Qt::Key_Y, Qt::ControlModifier);
    QTest::keyClick(f.seatGridView, Qt::Key_Y, Qt::ControlModifier);
    ExpectSize(6, 5);
    QCOMPARE(w->ShownDesk(0, 0), QString("9"));

    // Taken back on the settings page before the page is switched: the grid keeps its size.
    w->SwitchToPage(0);
    w->ClickArrow(f.rowsUpDown, false);  // 6 rows
    QCOMPARE(f.rowsEdit->text(), QString("6"));
    w->Choose(f.undoAction);
    QCOMPARE(f.rowsEdit->text(), QString("5"));
    QCOMPARE(f.totalDesksEdit->text(), QString("30"));
    QCOMPARE(f.seatGridModel->rowCount(), 5);
    QCOMPARE(StepIndex(), typed + 1);
  }

  // A title typed after the up-downs' clicks and before the page switch is
  // a change of its own: two steps, the title taken back first, then the
  // whole size change, the settings and the grid together. Whether the title
  // was ended with Return or only left by the page switch.
  void testATitleTypedBetweenTheSizeAndThePageSwitchIsAStepOfItsOwn() {
    for (bool pressReturn : {true, false}) {
      Restart();
      const Controls& f = w->controls;
      const QString title = f.titleEdit->text();
      w->SwitchToPage(0);
      const int start = StepIndex();
      w->ClickArrow(f.columnsUpDown, true);  // 6 columns
      f.titleEdit->setFocus();
      f.titleEdit->selectAll();
      Type(f.titleEdit, Q(u8"２年３組"));
      if (pressReturn) w->PressKey(f.titleEdit, Qt::Key_Return);
      w->SwitchToPage(1);
      QCOMPARE(StepIndex(), start + 2);
      ExpectSize(6, 7);

      w->Choose(f.undoAction);
      QCOMPARE(f.titleEdit->text(), title);
      ExpectSize(6, 7);
      w->Choose(f.undoAction);
      ExpectSize(5, 7);
      QCOMPARE(StepIndex(), start);
      w->Choose(f.redoAction);
      w->Choose(f.redoAction);
      ExpectSize(6, 7);
      QCOMPARE(f.titleEdit->text(), Q(u8"２年３組"));
    }
  }

  // Shrinking and growing back with nothing done in between is no step, and
  // the hidden row shows its numbers again.
  void testShrinkingAndGrowingBackWithNothingBetweenKeepsTheDesks() {
    const Controls& f = w->controls;
    w->SwitchToPage(1);
    w->Press(f.numberSeatsButton);
    const ClassWork numbered = *w->state;
    const int steps = StepIndex();
    SetRows(6);
    SetRows(7);
    QCOMPARE(StepIndex(), steps);
    QVERIFY(ClassWork(*w->state) == numbered);
    for (int column = 0; column < 5; ++column) {
      QCOMPARE(w->ShownDesk(column, 6), QString::fromStdString(numbered.seatGrid.At(column, 6)));
      QVERIFY(!w->ShownDesk(column, 6).isEmpty());
    }
  }

  // A command that forgot the hidden desks gives them back when it is
  // undone: after undoing the size change too, the seventh row shows the
  // first numbering again.
  void testUndoBringsBackTheHiddenDesksACommandForgot() {
    struct Case {
      const char* name;
      std::function<void()> prepare;
      std::function<void()> command;
    };
    const Case cases[] = {
        {"クリア", {}, [&] { w->Press(w->controls.clearSeatGridButton); }},
        {"座席番号発生",
         [&] {
           w->ClickDesk(0, 0);
           w->PressKey(w->controls.seatGridView, Qt::Key_Delete);
         },
         [&] { w->Press(w->controls.numberSeatsButton); }},
        {"座席番号読込",
         [&] {
           WriteFile(Folder() / "SekiBan.zbn", Fixture("seat-numbers-example.zbn"));
           w->platform->saveChoiceAnswers.push_back(SaveChoice::Discard);  // the numbering drawn, never saved
           w->platform->openAnswers.push_back(Folder() / "SekiBan.zbn");
         },
         [&] { w->Press(w->controls.loadSeatNumbersButton); }},
    };
    for (const Case& c : cases) {
      Restart();
      w->SwitchToPage(1);
      w->Press(w->controls.numberSeatsButton);
      const ClassWork numbered = *w->state;
      SetRows(6);
      if (c.prepare) c.prepare();
      const ClassWork before = *w->state;
      c.command();
      w->Settle();
      QVERIFY2(w->state->seatGrid.At(0, 6).empty(), c.name);  // forgotten
      w->Choose(w->controls.undoAction);
      QVERIFY2(ClassWork(*w->state) == before, c.name);
      while (w->controls.seatGridModel->rowCount() != 7 && w->controls.undoAction->isEnabled()) {
        w->Choose(w->controls.undoAction);
      }
      for (int column = 0; column < 5; ++column) {
        QVERIFY2(w->ShownDesk(column, 6) == QString::fromStdString(numbered.seatGrid.At(column, 6)), c.name);
      }
    }
  }

 private:
  void Restart() {
    w.reset();
    w = std::make_unique<MainWindowHarness>();
    // The tests read the LaTeX files; the PDFs would only take time.
    QCheckBox* makePdfs = w->controls.typesettingBar->makePdfBox;
    if (makePdfs->isChecked()) makePdfs->click();
  }

  int StepIndex() const { return w->controls.History()->Stack()->index(); }

  // On the settings page, the up-downs clicked to the given size; then back
  // on the placement page, which fits the grid to it.
  void SetColumnsAndRows(int columns, int rows) {
    const Controls& f = w->controls;
    w->SwitchToPage(0);
    while (w->state->columns != columns) w->ClickArrow(f.columnsUpDown, w->state->columns < columns);
    while (w->state->rows != rows) w->ClickArrow(f.rowsUpDown, w->state->rows > rows);  // the upper arrow lowers
    w->SwitchToPage(1);
  }
  void SetRows(int rows) { SetColumnsAndRows(w->state->columns, rows); }

  void ExpectSize(int columns, int rows) {
    const Controls& f = w->controls;
    QCOMPARE(f.columnsEdit->text(), QString::number(columns));
    QCOMPARE(f.rowsEdit->text(), QString::number(rows));
    QCOMPARE(f.totalDesksEdit->text(), QString::number(columns * rows));
    QCOMPARE(f.seatGridModel->columnCount(), columns);
    QCOMPARE(f.seatGridModel->rowCount(), rows);
  }

  // The class of 35 on a 6 × 6 grid with one reserved desk: numbered, every
  // drawn number pasted and checked, assembled.
  void SeatThirtyFiveOnSixBySix() {
    const Controls& f = w->controls;
    w->platform->openAnswers.push_back(Folder() / "class.csv");
    w->Choose(f.openRosterAction);
    w->Choose(f.showRosterAction);
    SetColumnsAndRows(6, 6);
    w->TypeIntoDesk(5, 5, "500");
    w->Press(f.numberSeatsButton);
    w->platform->clipboard.clear();
    for (int i = 0; i < 35; ++i) w->platform->clipboard += std::to_string(i * 2 % 35 + 1) + "\n";
    w->ClickEntry(1, 1);
    w->Press(f.pasteButton);
    w->Press(f.checkSeatNumbersButton);
    w->Choose(f.assembleChartAction);
    QCOMPARE(w->platform->messages, std::vector<std::string>{});
    QCOMPARE(w->ShownDesk(0, 5).left(2), Q(u8"生徒"));
  }

  // A seat-number file of 7 × 5 desks numbered 1 to 35.
  static std::string SevenByFiveNumbering() {
    std::string text = "%, 7 x 5\r\nC,7\r\nR,5\r\n";
    for (int row = 0; row < 5; ++row) {
      text += "$,";
      for (int column = 0; column < 7; ++column) text += std::to_string((row * 7 + column) * 3 % 35 + 1) + ",";
      text += "\r\n";
    }
    return text;
  }

  const TempFolder& Folder() const { return *scratch; }

  std::optional<TempFolder> scratch;
  std::unique_ptr<MainWindowHarness> w;
};

QTEST_MAIN(TestGridSizeChanges)
#include "test_grid_size_changes.moc"
