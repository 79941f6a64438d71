#pragma once

#include <QLineEdit>
#include <QWidget>

class QToolButton;

namespace kumoza {

// The read-only box that shows an up-down's value. A click on it gives the
// keyboard focus to its up-down (or to the box itself when it has none), so
// typed keys never land in the control that had the focus before; while the
// up-down has the focus, the box shows a dotted frame.
class UpDown;
class NumberBox : public QLineEdit {
 public:
  explicit NumberBox(QWidget* parent);
  // The up-down whose value the box shows.
  void SetUpDown(UpDown* owner);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  UpDown* upDown = nullptr;
};

// An up-down control: two arrow buttons that step a whole number within a
// range and show it in a read-only box beside them. The upper (or right)
// arrow adds the step and the lower (or left) arrow subtracts it, so a step
// of -1 makes the upper arrow lower the value. At a bound a further click
// changes nothing; the value never wraps around. Holding an arrow repeats.
// With the keyboard focus, the Up and Right keys act as the upper or right
// arrow, Down and Left as the other one, and Page Up and Page Down take ten
// steps at once.
class UpDown : public QWidget {
  Q_OBJECT

 public:
  UpDown(Qt::Orientation orientation, QWidget* parent);

  void SetRange(int minimum, int maximum);
  void SetStep(int step);
  // Sets the value without telling anyone (the views use it to show the state).
  void SetPosition(int position);
  int Position() const { return position; }
  int Minimum() const { return minimum; }
  int Maximum() const { return maximum; }
  // The box that shows the value.
  void SetAssociate(NumberBox* box);
  // Names the control and its arrows for screen readers after its caption.
  void SetCaption(const QString& caption);

  // The upper arrow (vertical) or the right arrow (horizontal), which adds the step.
  QToolButton* AddingArrow() const { return adding; }
  // The lower arrow (vertical) or the left arrow (horizontal), which subtracts it.
  QToolButton* SubtractingArrow() const { return subtracting; }

 signals:
  // The value has changed through an arrow; the box already shows it.
  void Changed(int newValue);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  // Takes `steps` steps of the adding arrow (negative: of the subtracting one).
  void StepBy(int steps);
  void ShowInBox();

  Qt::Orientation orientation;
  QToolButton* adding = nullptr;
  QToolButton* subtracting = nullptr;
  NumberBox* associate = nullptr;
  int minimum = 0;
  int maximum = 100;
  int step = 1;
  int position = 0;
};

}  // namespace kumoza
