#pragma once

// The manual window: the program's instructions, to read and scroll.

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace kumoza {

// The manual window: a fixed Japanese text the teacher can scroll but not change.
class ManualWindow : public QDialog {
  Q_OBJECT

 public:
  explicit ManualWindow(QWidget* parent = nullptr);

  QFrame* textPanel = nullptr;          // lowered panel around the text
  QPlainTextEdit* textView = nullptr;   // the manual text, read-only
  QPushButton* backButton = nullptr;    // "戻る"

};

}  // namespace kumoza
