// The manual window: the program's instructions, to read and scroll.

#include "ui/dialogs/ManualWindow.h"

#include <QFrame>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/looks/Assets.h"
#include "ui/looks/HelpLooks.h"
#include "ui/looks/Looks.h"

namespace kumoza {

ManualWindow::ManualWindow(QWidget* parent) : QDialog(parent) {
  // No system menu: the title bar has no close box, "戻る" is the way out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setWindowTitle(QStringLiteral("マニュアル"));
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
  SetBoxColours(textView, QColor(192, 220, 192), Qt::black);
  textView->setAccessibleName(QStringLiteral("マニュアル"));

  backButton = new QPushButton(QStringLiteral("戻る"), this);
  backButton->setGeometry(4, 308, 64, 25);
  StyleBoldBlueButton(backButton, 16);
  backButton->setAccessibleName(QStringLiteral("戻る"));

  connect(backButton, &QPushButton::clicked, this, &ManualWindow::BackClicked);
}

void ManualWindow::BackClicked() { accept(); }

}  // namespace kumoza
