#include "ui/grids/SeatCellDelegate.h"

#include <QHelpEvent>
#include <QPainter>

#include "ui/grids/CellGridView.h"
#include "ui/looks/Colours.h"

namespace kumoza {

void SeatCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setClipRect(option.rect);
  painter->fillRect(option.rect, colour::Desk);
  DrawCellText(painter, option.rect, index.data(Qt::DisplayRole).toString(), option.font, colour::DeskText, true);
  if (option.state & QStyle::State_HasFocus) {
    // The current desk's mark while the grid has the keyboard focus: a dotted
    // frame just inside the cell, dark on the desk colour, whatever the style
    // draws.
    QPen dots(colour::FocusDots, 1, Qt::CustomDashLine);
    dots.setDashPattern({1.0, 1.0});
    dots.setCosmetic(true);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
  }
  painter->restore();
}

bool SeatCellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                         const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip) return QStyledItemDelegate::helpEvent(event, view, option, index);
  return ShowCellToolTip(event, view, option, index);
}

}  // namespace kumoza
