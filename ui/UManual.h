#pragma once

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace kumoza {

// The manual window: a fixed Japanese text the teacher can scroll but not change.
class TForm3 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm3(QWidget* parent = nullptr);

  QFrame* Panel1 = nullptr;          // lowered panel around the text
  QPlainTextEdit* Memo1 = nullptr;   // the manual text, read-only
  QPushButton* BitBtn1 = nullptr;    // "戻る"

 private:
  void BitBtn1Click();
};

}  // namespace kumoza
