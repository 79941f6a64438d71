#include "ui/grids/CellGridView.h"

#include <QHash>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <vector>

namespace kumoza {

CellGridView::CellGridView(Qt::Orientations scrolling, QWidget* parent) : QTableView(parent), scrolling(scrolling) {
  setTabKeyNavigation(false);  // Tab moves on to the next control; the arrows move between cells
}

void CellGridView::updateGeometries() {
  QTableView::updateGeometries();
  // A scroll bar's range is all that wheels, touchpads, keys and dragging can
  // move the cells by; a direction the grid does not scroll has none.
  if (!(scrolling & Qt::Horizontal)) horizontalScrollBar()->setRange(0, 0);
  if (!(scrolling & Qt::Vertical)) verticalScrollBar()->setRange(0, 0);
}

void CellGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // Tab in a cell editor keeps what was typed and leaves the grid, as Tab
  // does outside the editor.
  const bool forward = hint == QAbstractItemDelegate::EditNextItem;
  const bool backward = hint == QAbstractItemDelegate::EditPreviousItem;
  QTableView::closeEditor(editor, (forward || backward) ? QAbstractItemDelegate::NoHint : hint);
  if (forward || backward) focusNextPrevChild(forward);
}

void CellGridView::CommitOpenEdit() {
  if (state() != EditingState) return;
  QWidget* editor = indexWidget(currentIndex());
  if (!editor) return;
  commitData(editor);
  closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void CellGridView::keyPressEvent(QKeyEvent* event) {
  // The keypad's Del (NumLock off) is the same key.
  const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Delete && modifiers == Qt::NoModifier) {
    emit DeletePressed();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

namespace {

// A text's width and the box of its ink, from the pen position.
struct TextMeasure {
  int advance = 0;
  QRect ink;
};

// The measures of the texts the cells drew, kept for each font: measuring
// shapes the text, and a repaint of the same cells measures nothing again.
const TextMeasure& Measured(const QFont& font, const QString& text) {
  struct FontMeasures {
    QFont font;
    QHash<QString, TextMeasure> texts;
  };
  static std::vector<FontMeasures> fonts;
  auto kept = std::find_if(fonts.begin(), fonts.end(), [&](const FontMeasures& m) { return m.font == font; });
  if (kept == fonts.end()) {
    if (fonts.size() >= 8) fonts.erase(fonts.begin());  // a font no longer in use
    fonts.push_back({font, {}});
    kept = fonts.end() - 1;
  }
  if (kept->texts.size() >= 4096) kept->texts.clear();  // held to a few pages of cells
  auto measure = kept->texts.constFind(text);
  if (measure == kept->texts.constEnd()) {
    const QFontMetrics metrics(font);
    measure = kept->texts.insert(text, {metrics.horizontalAdvance(text), metrics.tightBoundingRect(text)});
  }
  return *measure;
}

}  // namespace

void DrawCellText(QPainter* painter, const QRect& cell, const QString& text, const QFont& font,
                  const QColor& colour, bool centred, int indent) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(font);
  const TextMeasure& measure = Measured(font, text);
  const int w = measure.advance, h = metrics.height();
  int x = centred ? cell.left() + cell.width() / 2 - w / 2 : cell.left() + indent;
  // A text whose glyphs fit is drawn whole: moved left, or right, just as far
  // as its ink needs to stay inside the cell.
  const QRect ink = measure.ink;  // from the pen position
  if (ink.width() <= cell.width()) {
    const int leftmost = cell.left() - ink.left();
    const int rightmost = cell.left() + cell.width() - ink.left() - ink.width();
    x = std::clamp(x, leftmost, rightmost);
  }
  const int y = cell.top() + cell.height() / 2 - h / 2;
  painter->save();
  painter->setClipRect(cell, Qt::IntersectClip);
  painter->setFont(font);
  painter->setPen(colour);
  painter->drawText(QPoint(x, y + metrics.ascent()), text);
  painter->restore();
}

}  // namespace kumoza
