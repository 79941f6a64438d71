// The manual window: the program's instructions, to read and scroll.

#include "ui/dialogs/ManualWindow.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/looks/Assets.h"
#include "ui/looks/Looks.h"
#include "ui/Text.h"

namespace kumoza {

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
  // No system menu: the title bar has no close box, "戻る" is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(Text(u8"マニュアル"));
  setFixedSize(InsideOfWindow(548, 361));
  move(192, 107);

  textPanel = new QFrame(this);
  textPanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  textPanel->setGeometry(4, 2, 530, 302);

  textView = new QPlainTextEdit(textPanel);
  textView->setGeometry(2, 2, 526, 298);
  textView->setReadOnly(true);
  // Read-only, yet the keys move through it and a passage can be copied.
  textView->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  textView->setLineWrapMode(QPlainTextEdit::NoWrap);
  textView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  textView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // A fixed pitch keeps the menu tree and the example table aligned.
  textView->setPlainText(ManualText());
  WhenFirstShown(textView, [memo = textView] { memo->setFont(FixedPitchFont(15)); });
  SetBoxColours(textView, colour::ManualPage, colour::ManualText);
  textView->setAccessibleName(Text(u8"マニュアル"));

  backButton = new QPushButton(Text(u8"戻る"), this);
  backButton->setGeometry(4, 308, 64, 25);
  StyleSmallWindowButton(backButton, 16);
  backButton->setAccessibleName(Text(u8"戻る"));

  connect(backButton, &QPushButton::clicked, this, &ManualWindow::accept);
}

}  // namespace kumoza
