/*
 * Sets up the entry list's table and turns its mouse events into signals. Moves and releases are
 * picked up in viewportEvent, and both focus handlers repaint the viewport because
 * EntryCellDelegate draws the current cell by whether the list has focus.
 */
#include "ui/grids/EntryListView.h"

#include <QHeaderView>
#include <QMouseEvent>

#include "ui/grids/EntryCellDelegate.h"
#include "ui/looks/Colours.h"

namespace kumoza {

EntryListView::EntryListView(QWidget* parent) : CellGridView(Qt::Vertical, parent) {
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setTextElideMode(Qt::ElideNone);
  // Hiding the bar alone would not stop sideways scrolling; the Qt::Vertical passed to
  // CellGridView does, by holding the bar's range at 0.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  // setItemDelegate takes no ownership; the delegate is deleted with the view, its parent.
  setItemDelegate(new EntryCellDelegate(this));
  SetColour(this, QPalette::Base, colour::EntryCell);
  SetColour(viewport(), QPalette::Base, colour::EntryCell);
  setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
  setCursor(Qt::PointingHandCursor);
}

bool EntryListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseMove) emit MouseMoved();
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
    // The table handles the release first, so receivers of MouseReleased find it already
    // processed.
    const bool handled = QTableView::viewportEvent(event);
    emit MouseReleased(mouse->button(), mouse->modifiers());
    return handled;
  }
  return QTableView::viewportEvent(event);
}

void EntryListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  viewport()->update();
}

void EntryListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  viewport()->update();
}

}  // namespace kumoza
