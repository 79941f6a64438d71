/*
 * Keeps a small read-only dialog in step with the duplicate report held in the shared AppState.
 * ShowReport rebuilds the whole text from the state; it runs at construction, before each showing
 * and after a clear, so the dialog keeps no copy that could outlive a change. The buttons only
 * leave the dialog or empty the report through ClearDuplicateReport.
 */
#include "ui/UError.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "core/AppState.h"
#include "core/SeatCheck.h"
#include "ui/Looks.h"

namespace kumoza {

TForm2::TForm2(AppState& state, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), state(state) {
  setWindowTitle(Text(u8"エラー表示"));
  setFont(Gothic(12));
  setFixedSize(185, 247);  // the window fits its contents
  move(480, 161);

  Panel1 = MakePanel(this, {0, 0, 185, 214}, Bevel::Lowered);

  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setGeometry(3, 4, 178, 206);
  Memo1->setReadOnly(true);
  WhenFirstShown(Memo1, [memo = Memo1] { memo->setFont(Mincho(16)); });
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  SetColour(Memo1, QPalette::Base, colour::SkyBlue);
  SetAccessibleName(Memo1, Text(u8"重複座席番号"));

  BitBtn1 = new QPushButton(Text(u8"戻る"), this);
  BitBtn1->setGeometry(2, 220, 58, 25);
  BitBtn2 = new QPushButton(Text(u8"クリア"), this);
  BitBtn2->setGeometry(121, 220, 58, 25);
  for (QPushButton* button : {BitBtn1, BitBtn2}) {
    button->setFont(Gothic(16, true));
    SetColour(button, QPalette::ButtonText, colour::Blue);
    // Without this, Enter in the dialog could press a button and leave it or clear the report.
    button->setAutoDefault(false);
    SetAccessibleName(button, button->text());
  }
  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
  ShowReport();
}

void TForm2::ShowReport() {
  QStringList lines;
  for (const std::string& line : state.duplicateReport) lines << FromSjis(line);
  Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TForm2::showEvent(QShowEvent* event) {
  ShowReport();
  QDialog::showEvent(event);
}

// accept() hides the dialog without deleting it, so TForm1 can show the same object again.
void TForm2::BitBtn1Click() { accept(); }

void TForm2::BitBtn2Click() {
  ClearDuplicateReport(state);
  ShowReport();
}

}  // namespace kumoza
