#include "ui/looks/Looks.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "core/text/Sjis.h"
#include "ui/looks/HelpLooks.h"

namespace kumoza {

QFont Gothic(int pixelSize, bool bold, bool italic) {
  QFont font = GothicFont(pixelSize < 1 ? 1 : pixelSize, bold);
  font.setItalic(italic);
  return font;
}

QFont Mincho(int pixelSize, bool bold, bool italic) {
  QFont font = MinchoFont(pixelSize < 1 ? 1 : pixelSize, bold);
  font.setItalic(italic);
  return font;
}

QSize InsideOfWindow(int outerWidth, int outerHeight) {
  // The layout's frame: 4 pixels each side, and a title bar that with the
  // frame's top and bottom takes 25 pixels.
  return QSize(outerWidth - 8, outerHeight - 25);
}

int PointsToPixels(int points) { return static_cast<int>(std::lround(points * 96.0 / 72.0)); }

void SetColour(QWidget* widget, int role, const QColor& colour) {
  QPalette palette = widget->palette();
  auto colourRole = static_cast<QPalette::ColorRole>(role);
  if (colourRole == QPalette::WindowText || colourRole == QPalette::ButtonText || colourRole == QPalette::Text) {
    // A control that is not available keeps the style's grey text, so the
    // teacher sees at once which buttons can be used.
    palette.setColor(QPalette::Active, colourRole, colour);
    palette.setColor(QPalette::Inactive, colourRole, colour);
  } else {
    palette.setColor(colourRole, colour);
  }
  widget->setPalette(palette);
}

void FillBackground(QWidget* widget, const QColor& colour) {
  SetColour(widget, QPalette::Window, colour);
  widget->setAutoFillBackground(true);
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
      watched->removeEventFilter(this);
      std::function<void()> todo = std::move(work);
      deleteLater();
      todo();
    }
    return false;
  }

 private:
  std::function<void()> work;
};

}  // namespace

void WhenFirstShown(QWidget* widget, std::function<void()> work) {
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


}  // namespace kumoza
