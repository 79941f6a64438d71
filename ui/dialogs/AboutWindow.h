#pragma once

// The about window: the program's name and version, with a hidden animation.

#include <QDialog>

#include "core/state/AboutAnimation.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace kumoza {

// The about window: the program's name and version, and a hidden animated
// picture that a key press with Alt or Ctrl followed by a right click on the
// window's own surface brings out.
class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AboutWindow(QWidget* parent = nullptr);

  // What the window shows; public so that tests can read it.
  const AboutAnimation& Animation() const { return about; }

  QFrame* namePanel = nullptr;         // lowered panel around the name
  QPlainTextEdit* nameText = nullptr;  // "ミズハネ" / " 『クモザ』 Ver.2.02"
  QPushButton* backButton = nullptr;   // "戻る"
  QFrame* animationPanel = nullptr;         // the hidden panel
  QFrame* pictureFrame = nullptr;         // lowered frame of the picture
  QLabel* picture = nullptr;         // the 80 × 112 picture
  QPushButton* fasterButton = nullptr;   // "速く"
  QPushButton* slowerButton = nullptr;   // "遅く"
  QTimer* animationTimer = nullptr;         // the animation

 public:
  // One tick of the animation timer, callable by tests.
  void AdvanceAnimation();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void ResetAndClose();
  void SpeedUpAnimation();
  void SlowDownAnimation();
  void TellAnimationOfKey(QKeyEvent* event);
  void ShowAnimation();

  AboutAnimation about;
};

}  // namespace kumoza
