#pragma once

#include <QDialog>

#include "core/AboutAnimation.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kumoza {

// The about window: the program's name and version, and a hidden animated
// picture that a key press with Alt or Ctrl followed by a right click on the
// window's own surface brings out.
class TForm4 : public QDialog {
  Q_OBJECT

 public:
  explicit TForm4(QWidget* parent = nullptr);

  // What the window shows; public so that tests can read it.
  const AboutAnimation& Animation() const { return about; }

  QFrame* Panel1 = nullptr;         // lowered panel around the name
  QPlainTextEdit* Memo1 = nullptr;  // "ミズハネ" / " 『クモザ』 Ver.2.02"
  QPushButton* BitBtn1 = nullptr;   // "戻る"
  QFrame* Panel2 = nullptr;         // the hidden panel
  QFrame* Panel3 = nullptr;         // lowered frame of the picture
  QLabel* Image1 = nullptr;         // the 80 × 112 picture
  QPushButton* BitBtn2 = nullptr;   // "速く"
  QPushButton* BitBtn3 = nullptr;   // "遅く"
  QTimer* Timer1 = nullptr;         // the animation

 public:
  // One tick of the animation timer, callable by tests.
  void Timer1Timer();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void BitBtn1Click();
  void BitBtn2Click();
  void BitBtn3Click();
  void FormKeyDown(QKeyEvent* event);
  void ShowAnimation();

  AboutAnimation about;
};

}  // namespace kumoza
