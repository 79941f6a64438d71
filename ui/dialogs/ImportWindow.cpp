// The import window "名簿の取り込み": a class list from a spreadsheet or the
// school system becomes the program's roster file.

#include "ui/dialogs/ImportWindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/Messages.h"
#include "core/formats/RosterFile.h"
#include "core/state/AppState.h"
#include "core/system/Platform.h"
#include "ui/Messages.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"

namespace kumoza {
namespace {

// The widest row decides, since rows may differ in length: rows of 3, 5 and 4 cells give 5, and an
// empty list gives 0.
int ColumnCount(const CsvRows& rows) {
  std::size_t width = 0;
  for (const auto& row : rows) width = std::max(width, row.size());
  return static_cast<int>(width);
}

}  // namespace

// Presets the choices from the guessed columns and ends by making a first import from them. state
// and platform are kept by reference and must outlive the window; the table becomes the window's
// own.
ImportWindow::ImportWindow(AppState& state, Platform& platform, ClassListTable table, QWidget* parent)
    : QDialog(parent), state(state), platform(platform), table(std::move(table)) {
  setWindowTitle(Text(u8"名簿の取り込み"));
  setFont(Gothic(13));
  // Its size on a usual screen; on a smaller one (or at a larger scaling)
  // the window is fitted into the screen as it opens, and its parts scroll.
  resize(820, 640);
  // The parameter table has been moved from and hides the member of the same name in this body, so
  // the member is reached through this->table.
  const ClassListColumns guessed = GuessClassListColumns(this->table.rows);
  const int columns = ColumnCount(this->table.rows);

  // Everything above the buttons scrolls when the window is too small for
  // it: each part keeps the room it needs, and none is drawn over another.
  auto* outer = new QVBoxLayout(this);
  auto* scroller = new QScrollArea(this);
  scroller->setObjectName(QStringLiteral("importScroller"));
  scroller->setWidgetResizable(true);
  scroller->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget(scroller);
  auto* layout = new QVBoxLayout(content);
  layout->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroller, 1);

  // The list as it came, its first rows.
  auto* listCaption = new QLabel(Text(u8"取り込む名簿（はじめの行）"), this);
  listCaption->setFont(Gothic(14, true));
  // The parts are created with the window as parent, but adding them to this layout moves them
  // into content, so they scroll with it.
  layout->addWidget(listCaption);
  listTable = new QTableWidget(this);
  listTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
  listTable->setColumnCount(columns);
  const int shown = std::min<int>(ShownRows, static_cast<int>(this->table.rows.size()));
  listTable->setRowCount(shown);
  QStringList columnNames;
  for (int c = 0; c < columns; ++c) columnNames << Text(u8"列 ") + QString::number(c + 1);
  listTable->setHorizontalHeaderLabels(columnNames);
  for (int r = 0; r < shown; ++r) {
    const auto& row = this->table.rows[static_cast<std::size_t>(r)];
    // Runs over the row's own cells only: a row shorter than the widest leaves blank places at its
    // end.
    for (int c = 0; c < static_cast<int>(row.size()); ++c) {
      listTable->setItem(r, c, new QTableWidgetItem(QString::fromStdString(row[static_cast<std::size_t>(c)])));
    }
  }
  listTable->resizeColumnsToContents();
  listTable->setMinimumHeight(200);
  SetAccessibleName(listTable, listCaption->text());
  SetHint(listTable, Text(u8"選んだファイルのはじめの行です。"));
  layout->addWidget(listTable, 2);

  // Which column holds what.
  auto* choices = new QGroupBox(Text(u8"どの列に何があるか（見出しから推測済み）"), this);
  auto* grid = new QGridLayout(choices);
  headingRowCheck = new QCheckBox(Text(u8"1 行目は見出し（生徒ではない）"), choices);
  headingRowCheck->setChecked(guessed.headingRow);
  SetAccessibleName(headingRowCheck, headingRowCheck->text());
  SetHint(headingRowCheck, Text(u8"1 行目が「出席番号」「氏名」などの見出しなら、チェックを入れる。"));
  grid->addWidget(headingRowCheck, 0, 0, 1, 4);
  // The grid column comes before the row in these calls. Columns 0 and 1 hold the number and name
  // choices, 2 and 3 the readings, so each reading stands beside the name it belongs to.
  numberCombo = MakeColumnCombo(Text(u8"出席番号"), Text(u8"出席番号の列。なしなら、上から 1, 2, 3 … と番号を付ける。"), 0, 1,
                                guessed.number);
  fullNameCombo = MakeColumnCombo(Text(u8"氏名"), Text(u8"姓と名を空白で区切った氏名の列。"), 0, 2, guessed.fullName);
  surnameCombo = MakeColumnCombo(Text(u8"姓"), Text(u8"姓と名が別の列なら、姓の列。"), 0, 3, guessed.surname);
  givenNameCombo = MakeColumnCombo(Text(u8"名"), Text(u8"姓と名が別の列なら、名の列。"), 0, 4, guessed.givenName);
  readingCombo = MakeColumnCombo(Text(u8"ふりがな"), Text(u8"氏名の読みの列（カタカナはひらがなにする）。"), 2, 2,
                                 guessed.reading);
  kanaSurnameCombo = MakeColumnCombo(Text(u8"せい"), Text(u8"読みが別の列なら、姓の読みの列。"), 2, 3, guessed.kanaSurname);
  kanaGivenNameCombo = MakeColumnCombo(Text(u8"めい"), Text(u8"読みが別の列なら、名の読みの列。"), 2, 4, guessed.kanaGivenName);
  layout->addWidget(choices);

  // What will be written.
  auto* previewCaption = new QLabel(Text(u8"書き込まれる名簿の行"), this);
  previewCaption->setFont(Gothic(14, true));
  layout->addWidget(previewCaption);
  previewText = new QPlainTextEdit(this);
  previewText->setReadOnly(true);
  previewText->setLineWrapMode(QPlainTextEdit::NoWrap);
  SetAccessibleName(previewText, previewCaption->text());
  SetHint(previewText, Text(u8"保存される名簿ファイルの中身です。"));
  layout->addWidget(previewText, 2);
  summaryLabel = new QLabel(this);
  summaryLabel->setWordWrap(true);
  SetAccessibleName(summaryLabel, Text(u8"取り込みの結果"));
  layout->addWidget(summaryLabel);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  saveAndLoadButton = new QPushButton(Text(u8"保存して読み込む"), this);
  cancelButton = new QPushButton(Text(u8"キャンセル"), this);
  SetHint(saveAndLoadButton, Text(u8"名簿ファイルとして保存し、生徒氏名読込と同じように読み込む。"));
  SetHint(cancelButton, Text(u8"何も保存せずに閉じる。"));
  for (QPushButton* button : {saveAndLoadButton, cancelButton}) {
    button->setFont(Gothic(14, true));
    // An auto-default button becomes the default while it has the focus, so a focused キャンセル would
    // take Enter away from the save button.
    button->setAutoDefault(false);
    SetAccessibleName(button, button->text());
    buttons->addWidget(button);
  }
  // Enter anywhere in the window saves and loads (while that can be done);
  // Esc closes it, as キャンセル does.
  saveAndLoadButton->setDefault(true);
  scroller->setWidget(content);
  outer->addLayout(buttons);

  // Connected only now that the choices hold their guesses: earlier, presetting them would have
  // run ApplyChoices while some of the combos it reads were still null.
  connect(headingRowCheck, &QCheckBox::toggled, this, &ImportWindow::ApplyChoices);
  for (QComboBox* combo : {numberCombo, fullNameCombo, surnameCombo, givenNameCombo, readingCombo, kanaSurnameCombo,
                           kanaGivenNameCombo}) {
    connect(combo, &QComboBox::currentIndexChanged, this, &ImportWindow::ApplyChoices);
  }
  connect(saveAndLoadButton, &QPushButton::clicked, this, &ImportWindow::SaveAndLoad);
  connect(cancelButton, &QPushButton::clicked, this, &ImportWindow::reject);
  ApplyChoices();
}

// Finds the grid through headingRowCheck, which must already sit in a parent with its layout set.
// Each item carries its column index as data, -1 for none, and ApplyChoices reads that data, not
// the item's position.
QComboBox* ImportWindow::MakeColumnCombo(const QString& caption, const QString& hint, int column, int row, int chosen) {
  auto* grid = static_cast<QGridLayout*>(headingRowCheck->parentWidget()->layout());
  auto* label = new QLabel(caption, headingRowCheck->parentWidget());
  auto* combo = new QComboBox(headingRowCheck->parentWidget());
  combo->addItem(Text(u8"（なし）"), -1);
  const auto& first = table.rows.empty() ? std::vector<std::string>() : table.rows.front();
  for (int c = 0; c < ColumnCount(table.rows); ++c) {
    QString name = Text(u8"列 ") + QString::number(c + 1);
    // The first row's cell helps to recognise the column: with 氏名 in the second cell the item
    // reads "列 2: 氏名". A missing or empty cell leaves just the number.
    if (static_cast<std::size_t>(c) < first.size() && !first[static_cast<std::size_t>(c)].empty()) {
      name += QStringLiteral(": ") + QString::fromStdString(first[static_cast<std::size_t>(c)]).left(20);
    }
    combo->addItem(name, c);
  }
  // Item 0 is （なし）, so everything shifts by one: -1 selects it, and column index 2 selects item 3,
  // "列 3".
  combo->setCurrentIndex(chosen + 1);
  label->setBuddy(combo);
  SetAccessibleName(combo, caption);
  SetHint(combo, hint);
  SetHint(label, hint);
  grid->addWidget(label, row, column);
  grid->addWidget(combo, row, column + 1);
  return combo;
}

// Makes the whole import anew from the untouched rows at each change of a choice, so nothing of an
// earlier choice lingers in the preview or in what is saved.
void ImportWindow::ApplyChoices() {
  ClassListColumns columns;
  columns.headingRow = headingRowCheck->isChecked();
  columns.number = numberCombo->currentData().toInt();
  columns.fullName = fullNameCombo->currentData().toInt();
  columns.surname = surnameCombo->currentData().toInt();
  columns.givenName = givenNameCombo->currentData().toInt();
  columns.reading = readingCombo->currentData().toInt();
  columns.kanaSurname = kanaSurnameCombo->currentData().toInt();
  columns.kanaGivenName = kanaGivenNameCombo->currentData().toInt();
  // A list of many thousands of rows takes a while: a progress window
  // shows once it has taken a second.
  QProgressDialog progress(messages::ImportingRoster(), QString(), 0, 1000, this);
  progress.setWindowTitle(Text(u8"名簿の取り込み"));
  // Once the progress window is showing, setValue() processes events. Blocking this window keeps a
  // click on a choice from starting ApplyChoices again in the middle of an import.
  progress.setWindowModality(Qt::WindowModal);
  progress.setMinimumDuration(1000);
  progress.setCancelButton(nullptr);
  import = ImportClassList(table.rows, columns, [&progress](std::size_t done, std::size_t total) {
    // Scaled to thousandths, multiplying first because done / total alone would round down to 0:
    // 250 of 2000 gives 125. A total of 0 counts as finished, which avoids a division by zero.
    progress.setValue(total == 0 ? 1000 : static_cast<int>(done * 1000 / total));
  });
  ShowPreview();
}

void ImportWindow::ShowPreview() {
  QStringList lines;
  const std::size_t shown = std::min<std::size_t>(import.students.size(), PreviewLines);
  for (std::size_t k = 0; k < shown; ++k) {
    const Student& s = import.students[k];
    std::string line;
    AppendRosterLine(line, s);
    lines << FromSjis(line);
  }
  // With 1200 students the preview holds 1000 lines and then "（ほか 200 行）".
  if (import.students.size() > shown) {
    lines << Text(u8"（ほか ") + QString::number(import.students.size() - shown) + Text(u8" 行）");
  }
  previewText->setPlainText(lines.join(QLatin1Char('\n')));
  summaryLabel->setText(QString::fromStdString(messages::ImportSummary(import)));
  // The problem lists decide only the colour of the summary; the button below goes by whether
  // there are both roster text and students.
  const bool blocked = !import.problems.empty() || !import.numberProblems.empty();
  QPalette palette = summaryLabel->palette();
  palette.setColor(QPalette::WindowText, blocked ? colour::ImportBlocked : colour::ImportReady);
  summaryLabel->setPalette(palette);
  saveAndLoadButton->setEnabled(!import.rosterText.empty() && !import.students.empty());
}

void ImportWindow::SaveAndLoad() {
  // On false the window stays open with its choices and import intact, so the teacher can try
  // again or cancel.
  if (SaveAndLoadImportedRoster(state, platform, import)) accept();
}

}  // namespace kumoza
