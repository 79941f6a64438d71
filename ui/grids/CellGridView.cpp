#include "ui/grids/CellGridView.h"

#include <QHash>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionViewItem>
#include <QTextLayout>
#include <QToolTip>
#include <algorithm>
#include <memory>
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

// A text laid out once in a font: its width, the box of its ink from the pen
// position, and its shaped glyphs, ready to be drawn again and again.
struct LaidOutText {
  int advance = 0;
  QRect ink;
  std::shared_ptr<const QTextLayout> layout;  // one line, its baseline at y = baseline
  qreal baseline = 0;
};

// The texts the cells drew, kept laid out for each font: laying out shapes
// the text, and a repaint of the same cells lays out nothing again.
struct FontTexts {
  QFont font;
  int height = 0;  // the font's line height and ascent, as QFontMetrics gives them
  int ascent = 0;
  QHash<QString, LaidOutText> texts;
  QHash<QPair<QString, int>, QString> shortened;  // a text cut to a width, with its ellipsis
};

FontTexts& TextsIn(const QFont& font) {
  static std::vector<std::unique_ptr<FontTexts>> fonts;
  auto kept = std::find_if(fonts.begin(), fonts.end(), [&](const auto& texts) { return texts->font == font; });
  if (kept != fonts.end()) return **kept;
  if (fonts.size() >= 8) fonts.erase(fonts.begin());  // a font no longer in use
  const QFontMetrics metrics(font);
  fonts.push_back(std::make_unique<FontTexts>(FontTexts{font, metrics.height(), metrics.ascent(), {}}));
  return *fonts.back();
}

const LaidOutText& LaidOut(FontTexts& in, const QString& text) {
  if (in.texts.size() >= 4096) in.texts.clear();  // held to a few pages of cells
  auto kept = in.texts.constFind(text);
  if (kept == in.texts.constEnd()) {
    const QFontMetrics metrics(in.font);
    auto layout = std::make_shared<QTextLayout>(text, in.font);
    layout->setCacheEnabled(true);  // the shaped glyphs stay with the layout
    // On one line from the left, as QPainter::drawText() sets a text.
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(Qt::LeftToRight);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid()) {
      line.setLineWidth(1e6);
      line.setPosition(QPointF(0, 0));
    }
    layout->endLayout();
    kept = in.texts.insert(text, {metrics.horizontalAdvance(text), metrics.tightBoundingRect(text),
                                  std::move(layout), line.isValid() ? line.ascent() : 0});
  }
  return *kept;
}

// The text a cell of `width` pixels shows: the text itself when its ink
// fits; otherwise as much of its beginning as fits with an ellipsis after
// it, so that the teacher sees where it is cut.
const QString& ShownIn(FontTexts& in, const QString& text, int width) {
  if (LaidOut(in, text).ink.width() <= width) return text;
  if (in.shortened.size() >= 4096) in.shortened.clear();
  const QPair<QString, int> key(text, width);
  auto kept = in.shortened.constFind(key);
  if (kept == in.shortened.constEnd()) {
    const QFontMetrics metrics(in.font);
    const QString ellipsis(QChar(0x2026));
    // The metrics cut by advance; the cell holds the ink, which may reach a
    // little further.
    QString shown;
    for (int room = width; room > 0; --room) {
      shown = metrics.elidedText(text, Qt::ElideRight, room);
      if (shown.isEmpty() || metrics.tightBoundingRect(shown).width() <= width) break;
    }
    // A cell too narrow for any of it shows the ellipsis alone.
    if (shown.isEmpty() || shown == text) shown = ellipsis;
    kept = in.shortened.insert(key, shown);
  }
  return *kept;
}

}  // namespace

bool CellTextFits(const QRect& cell, const QString& text, const QFont& font) {
  return text.isEmpty() || LaidOut(TextsIn(font), text).ink.width() <= cell.width();
}

void DrawCellText(QPainter* painter, const QRect& cell, const QString& whole, const QFont& font,
                  const QColor& colour, bool centred, int indent) {
  if (whole.isEmpty()) return;
  FontTexts& texts = TextsIn(font);
  const QString& text = ShownIn(texts, whole, cell.width());
  const LaidOutText& laidOut = LaidOut(texts, text);
  const int w = laidOut.advance, h = texts.height;
  int x = centred ? cell.left() + cell.width() / 2 - w / 2 : cell.left() + indent;
  // A text whose glyphs fit is drawn whole: moved left, or right, just as far
  // as its ink needs to stay inside the cell.
  const QRect ink = laidOut.ink;  // from the pen position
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
  // The glyphs shaped when the text was first drawn, with their baseline
  // where the text's own would be.
  laidOut.layout->draw(painter, QPointF(x, y + texts.ascent - laidOut.baseline));
  painter->restore();
}

QString CellToolTip(const QRect& cell, const QString& text, const QFont& font, const QString& modelHint) {
  if (CellTextFits(cell, text, font) || modelHint.contains(text)) return modelHint;
  return modelHint.isEmpty() ? text : text + QLatin1Char('\n') + modelHint;
}

bool ShowCellToolTip(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                     const QModelIndex& index) {
  const QString hint = index.isValid() ? CellToolTip(option.rect, index.data(Qt::DisplayRole).toString(), option.font,
                                                     index.data(Qt::ToolTipRole).toString())
                                       : QString();
  QToolTip::showText(event->globalPos(), hint, view->viewport(), option.rect);
  event->setAccepted(!hint.isEmpty());
  return !hint.isEmpty();
}

}  // namespace kumoza
