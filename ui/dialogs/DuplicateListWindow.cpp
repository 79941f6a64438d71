// The duplicate window: lists the seat numbers that the last check found
// entered more than once, so the teacher can put them right.

#include "ui/dialogs/DuplicateListWindow.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "core/state/AppState.h"
#include "core/commands/SeatCheck.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"

namespace kumoza {

// The window keeps a reference to state, which must therefore outlive it.
DuplicateListWindow::DuplicateListWindow(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state(state) {
  setWindowTitle(Text(u8"エラー表示"));
  setFont(Gothic(12));
  setFixedSize(InsideOfWindow(193, 272));  // the window fits its contents
  move(480, 161);

  listPanel = MakePanel(this, {0, 0, 185, 214}, Bevel::Lowered);

  reportText = new QPlainTextEdit(listPanel);
  reportText->setGeometry(3, 4, 178, 206);
  reportText->setReadOnly(true);
  WhenFirstShown(reportText, [memo = reportText] { memo->setFont(Mincho(16)); });
  reportText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  reportText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SetColour(reportText, QPalette::Base, colour::DuplicateReport);
  SetAccessibleName(reportText, Text(u8"重複座席番号"));

  backButton = new QPushButton(Text(u8"戻る"), this);
  backButton->setGeometry(2, 220, 58, 25);
  clearButton = new QPushButton(Text(u8"クリア"), this);
  clearButton->setGeometry(121, 220, 58, 25);
  for (QPushButton* button : {backButton, clearButton}) {
    button->setFont(Gothic(16, true));
    SetColour(button, QPalette::ButtonText, colour::WindowButtonText);
    // Push buttons in a QDialog are auto-default, so Enter pressed elsewhere in the window would
    // click one of them and close the window or empty the report.
    button->setAutoDefault(false);
    SetAccessibleName(button, button->text());
  }
  connect(backButton, &QPushButton::clicked, this, &DuplicateListWindow::accept);
  connect(clearButton, &QPushButton::clicked, this, &DuplicateListWindow::ClearReport);
  ShowReport();
}

// Rebuilds the whole text from the state, converting each line with FromSjis; an empty report
// leaves the box empty.
void DuplicateListWindow::ShowReport() {
  QStringList lines;
  for (const std::string& line : state.duplicateReport) lines << FromSjis(line);
  reportText->setPlainText(lines.join(QLatin1Char('\n')));
}

void DuplicateListWindow::showEvent(QShowEvent* event) {
  // The report can change while the window is hidden, so the text filled in by the constructor may
  // be out of date; it is read again at each showing.
  ShowReport();
  QDialog::showEvent(event);
}

void DuplicateListWindow::ClearReport() {
  // The state changes first and the box is refilled from it; in the other order the old lines
  // would stay on screen.
  ClearDuplicateReport(state);
  ShowReport();
}

}  // namespace kumoza
