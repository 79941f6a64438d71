#include "ui/grids/EntryCellDelegate.h"

#include <QApplication>
#include <QHelpEvent>
#include <QPainter>

#include "ui/grids/EntryListView.h"
#include "ui/looks/Colours.h"

namespace kumoza {

EntryCellDelegate::EntryCellDelegate(EntryListView* view) : QStyledItemDelegate(view), view(view) {}

void EntryCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const bool fixed = index.column() == 0;
  const bool unfocusedCurrent = !view->hasFocus() && index == view->currentIndex();
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QString text = cell.text;
  QColor ink = colour::EntryText;
  painter->save();
  painter->setClipRect(option.rect);
  if (fixed || unfocusedCurrent) {
    // The fixed column in the platform's face colour; the current cell of an
    // unfocused list like every other cell.
    painter->fillRect(option.rect, fixed ? option.palette.color(QPalette::Button) : colour::EntryCell);
  } else {
    // The platform's cell with its selection and focus, without its text:
    // the platform would keep a margin and shorten a number that fills the
    // narrow seat column.
    cell.text.clear();
    const QWidget* widget = option.widget;
    (widget ? widget->style() : QApplication::style())->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
    if (cell.state & QStyle::State_Selected) ink = cell.palette.color(QPalette::HighlightedText);
  }
  // Every cell of a row the same way: 2 pixels in from the left, on one line.
  DrawCellText(painter, option.rect, text, option.font, ink, false, 2);
  painter->restore();
}

bool EntryCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                         const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
  return ShowCellToolTip(event, view, option, index);
}

}  // namespace kumoza
