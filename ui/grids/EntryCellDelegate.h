#pragma once

#include <QStyledItemDelegate>

namespace kumoza {

class EntryListView;

// Paints a cell of the entry list: the fixed first column in the platform's
// face colour, the other cells as the platform draws them with their
// selection and focus, except the current cell of an unfocused list, which
// looks like any other cell. The text is drawn whole, 2 pixels in from the
// left.
class EntryCellDelegate : public QStyledItemDelegate {
 public:
  explicit EntryCellDelegate(EntryListView* view);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // A cell showing its text cut gives the whole text as its hint.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

 private:
  EntryListView* view;
};

}  // namespace kumoza
