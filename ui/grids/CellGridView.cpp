#include "ui/grids/CellGridView.h"

#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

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

void DrawCellText(QPainter* painter, const QRect& cell, const QString& text, const QFont& font,
                  const QColor& colour, bool centred, int indent) {
  if (text.isEmpty()) return;
  const QFontMetrics metrics(font);
  const int w = metrics.horizontalAdvance(text), h = metrics.height();
  int x = centred ? cell.left() + cell.width() / 2 - w / 2 : cell.left() + indent;
  // A text whose glyphs fit is drawn whole: moved left, or right, just as far
  // as its ink needs to stay inside the cell.
  const QRect ink = metrics.tightBoundingRect(text);  // from the pen position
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
