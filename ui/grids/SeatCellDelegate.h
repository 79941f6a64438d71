#pragma once

#include <QStyledItemDelegate>

namespace kumoza {

// Paints a desk of the seat grid: the desk colour, its text centred, and a
// dotted frame on the current desk while the grid has the keyboard focus.
class SeatCellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A cell showing its text cut gives the whole text as its hint.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;
};

}  // namespace kumoza
