/*
 * Builds panels, captions and labels at fixed positions and sets their fonts, colours and hints.
 * Both kinds of label are made unsized and then fitted to their caption by the same function; they
 * differ in when that happens, at once or through an event filter that waits for the widget's show
 * event.
 */
#include "ui/looks/Looks.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>

namespace kumoza {

// An outer size of 600 × 425 leaves 592 × 400.
QSize InsideOfWindow(int outerWidth, int outerHeight) {
  // The frame the positions were drawn with: 4 pixels each side, and a title
  // bar that with the frame's top and bottom takes 25 pixels.
  return QSize(outerWidth - 8, outerHeight - 25);
}

static void ApplyBevel(QFrame* frame, Bevel bevel) {
  switch (bevel) {
    case Bevel::None:
      frame->setFrameStyle(QFrame::NoFrame);
      break;
    case Bevel::Lowered:
      frame->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
      break;
    case Bevel::Raised:
      frame->setFrameStyle(QFrame::WinPanel | QFrame::Raised);
      break;
  }
}

QFrame* MakePanel(QWidget* parent, const QRect& geometry, Bevel bevel) {
  auto* panel = new QFrame(parent);
  panel->setGeometry(geometry);
  ApplyBevel(panel, bevel);
  return panel;
}

QLabel* MakeCaption(QWidget* parent, const QRect& geometry, const QString& caption, const QFont& font,
                    const QColor& textColour, Bevel bevel) {
  auto* label = new QLabel(caption, parent);
  label->setGeometry(geometry);
  label->setAlignment(Qt::AlignCenter);
  label->setFont(font);
  SetColour(label, QPalette::WindowText, textColour);
  ApplyBevel(label, bevel);
  return label;
}

static QLabel* MakeUnsizedLabel(QWidget* parent, QPoint at, const QString& caption, const QFont& font,
                               const QColor& textColour) {
  auto* label = new QLabel(caption, parent);
  label->setFont(font);
  SetColour(label, QPalette::WindowText, textColour);
  label->move(at);
  return label;
}

// Sizes a label to its caption, glyphs that reach beyond the caption's
// advance (a bold or italic stroke) included, keeping the text where it was.
static void SizeToCaption(QLabel* label) {
  // With ink from -2, 55 wide, and an advance of 50, left is 2 and right is -2 + 55 - 50 = 3. The
  // margins must be set before adjustSize, which counts them in. The label then moves 2 pixels
  // left to make up for its left margin, so a second run would shift it again.
  const QFontMetrics metrics(label->font());
  const QString caption = label->text();
  const QRect ink = metrics.tightBoundingRect(caption);
  const int left = std::max(0, -ink.left());
  const int right = std::max(0, ink.left() + ink.width() - metrics.horizontalAdvance(caption));
  label->setContentsMargins(left, 0, right, 0);
  label->adjustSize();
  label->move(label->x() - left, label->y());
}

QLabel* MakeLabel(QWidget* parent, QPoint at, const QString& caption, const QFont& font, const QColor& textColour) {
  QLabel* label = MakeUnsizedLabel(parent, at, caption, font, textColour);
  SizeToCaption(label);
  return label;
}

QLabel* MakeLabelSizedWhenShown(QWidget* parent, QPoint at, const QString& caption, const QFont& font,
                                const QColor& textColour) {
  QLabel* label = MakeUnsizedLabel(parent, at, caption, font, textColour);
  // Text and font are read when the label is shown, so changes made before then are measured too.
  // The watcher is the label's child and cannot outlive the pointer captured here.
  WhenFirstShown(label, [label] { SizeToCaption(label); });
  return label;
}

namespace {

class FirstShowWatcher : public QObject {
 public:
  FirstShowWatcher(QWidget* widget, std::function<void()> work) : QObject(widget), work(std::move(work)) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == parent() && event->type() == QEvent::Show) {
      // The filter goes first, so that a show event caused by the work itself cannot start it a
      // second time.
      watched->removeEventFilter(this);
      std::function<void()> todo = std::move(work);
      deleteLater();
      todo();
    }
    // The event is not consumed: the widget still handles its own show event, after the work is
    // done.
    return false;
  }

 private:
  std::function<void()> work;
};

}  // namespace

void WhenFirstShown(QWidget* widget, std::function<void()> work) {
  // A visible widget has had its show event already, so waiting would put the work off until it is
  // hidden and shown again.
  if (widget->isVisible()) {
    work();
    return;
  }
  new FirstShowWatcher(widget, std::move(work));
}

void SetHint(QWidget* widget, const QString& hint) {
  widget->setToolTip(hint);
  widget->setAccessibleDescription(hint);
}

void SetAccessibleName(QWidget* widget, const QString& name) { widget->setAccessibleName(name); }

void StyleSmallWindowButton(QAbstractButton* button, int pixelSize) {
  button->setFont(Gothic(pixelSize, true));
  SetColour(button, QPalette::ButtonText, colour::WindowButtonText);
}


}  // namespace kumoza
