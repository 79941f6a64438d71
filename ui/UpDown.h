#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kumoza {

// An up-down control: two arrow buttons that step a whole number within a
// range and show it in a read-only box beside them. The upper (or right)
// arrow adds the step and the lower (or left) arrow subtracts it, so a step
// of -1 makes the upper arrow lower the value. At a bound a further click
// changes nothing; the value never wraps around. Holding an arrow repeats.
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
  void SetAssociate(QLineEdit* box);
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

 private:
  void StepBy(int sign);
  void ShowInBox();

  Qt::Orientation orientation;
  QToolButton* adding = nullptr;
  QToolButton* subtracting = nullptr;
  QLineEdit* associate = nullptr;
  int minimum = 0;
  int maximum = 100;
  int step = 1;
  int position = 0;
};

}  // namespace kumoza
