#include "ui/UManual.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/Assets.h"
#include "ui/HelpLooks.h"
#include "ui/Looks.h"

namespace kumoza {

TForm3::TForm3(QWidget* parent) : QDialog(parent) {
  // No system menu: the title bar has no close box, "戻る" is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("マニュアル"));
  setFixedSize(548, 361);
  move(192, 107);

  Panel1 = new QFrame(this);
  Panel1->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  Panel1->setGeometry(4, 2, 530, 302);

  Memo1 = new QPlainTextEdit(Panel1);
  Memo1->setGeometry(2, 2, 526, 298);
  Memo1->setReadOnly(true);
  // Read-only, yet the keys move through it and a passage can be copied.
  Memo1->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A fixed pitch keeps the menu tree and the example table aligned.
  Memo1->setPlainText(ManualText());
  WhenFirstShown(Memo1, [memo = Memo1] { memo->setFont(FixedPitchFont(15)); });
  SetBoxColours(Memo1, QColor(192, 220, 192), Qt::black);
  Memo1->setAccessibleName(QStringLiteral("マニュアル"));

  BitBtn1 = new QPushButton(QStringLiteral("戻る"), this);
  BitBtn1->setGeometry(4, 308, 64, 25);
  StyleBoldBlueButton(BitBtn1, 16);
  BitBtn1->setAccessibleName(QStringLiteral("戻る"));

  connect(BitBtn1, &QPushButton::clicked, this, &TForm3::BitBtn1Click);
}

void TForm3::BitBtn1Click() { accept(); }

}  // namespace kumoza
