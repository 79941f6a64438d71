#include "ui/grids/SeatGridView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

#include "ui/Text.h"
#include "ui/grids/SeatCellDelegate.h"
#include "ui/looks/Colours.h"

namespace kumoza {

SeatGridView::SeatGridView(QWidget* parent) : CellGridView(Qt::Horizontal | Qt::Vertical, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  // Scroll bars only for a grid that cannot be fitted into the table.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setItemDelegate(new SeatCellDelegate(this));
  // What shows between and beyond the desks.
  SetColour(viewport(), QPalette::Base, colour::SeatGridBackground);
  SetColour(this, QPalette::Base, colour::SeatGridBackground);
  setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
  // Columns and rows come and go with the classroom's size.
  connect(horizontalHeader(), &QHeaderView::sectionCountChanged, this, [this] { FitCells(false); });
  connect(verticalHeader(), &QHeaderView::sectionCountChanged, this, [this] { FitCells(false); });
}

void SeatGridView::SetCellSize(int width, int height) {
  asked = QSize(width, height);
  FitCells(true);
}

QSize SeatGridView::SmallestCellSize() const {
  // Across, the ink of a three-digit number (every seat number and reserved
  // number) with two pixels on each side, clear of the focus frame, and the
  // grid line; up and down, the ink of a name's characters with a pixel to
  // spare and the grid line.
  const QFontMetrics metrics(font());
  const QRect digits = metrics.tightBoundingRect(QStringLiteral("888"));
  const QRect line = metrics.tightBoundingRect(Text(u8"888漢字"));
  return {digits.width() + 5, line.height() + 2};
}

namespace {

// One side of the seat grid's cells: the asked size while `count` of them fit
// into `room`; otherwise the room shared out among them, but no less than
// `smallest` (nor more than asked).
int FittedSide(int asked, int count, int room, int smallest) {
  if (count <= 0 || count * asked <= room) return asked;
  return std::max(room / count, std::min(smallest, asked));
}

}  // namespace

void SeatGridView::FitCells(bool everyCell) {
  const int columns = horizontalHeader()->count(), rows = verticalHeader()->count();
  const QSize room = contentsRect().size();
  const QSize smallest = SmallestCellSize();
  const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  // A scroll bar, where one is needed after all, takes its room from the
  // other direction.
  bool barBelow = false, barBeside = false;
  QSize cell;
  for (int pass = 0; pass < 3; ++pass) {
    const int width = room.width() - (barBeside ? bar : 0), height = room.height() - (barBelow ? bar : 0);
    cell = QSize(FittedSide(asked.width(), columns, width, smallest.width()),
                 FittedSide(asked.height(), rows, height, smallest.height()));
    const bool below = columns * cell.width() > width, beside = rows * cell.height() > height;
    if (below == barBelow && beside == barBeside) break;
    barBelow = below;
    barBeside = beside;
  }
  // The default size is what columns and rows added later take; setting
  // another one resizes every column (or row) at once.
  if (everyCell || cell.width() != horizontalHeader()->defaultSectionSize()) {
    horizontalHeader()->setDefaultSectionSize(cell.width());
    for (int c = 0; c < columns; ++c) setColumnWidth(c, cell.width());
  }
  if (everyCell || cell.height() != verticalHeader()->defaultSectionSize()) {
    verticalHeader()->setDefaultSectionSize(cell.height());
    for (int r = 0; r < rows; ++r) setRowHeight(r, cell.height());
  }
}

void SeatGridView::resizeEvent(QResizeEvent* event) {
  CellGridView::resizeEvent(event);
  FitCells(false);
}

void SeatGridView::changeEvent(QEvent* event) {
  CellGridView::changeEvent(event);
  if (event->type() == QEvent::FontChange) FitCells(false);
}

int SeatGridView::ColumnBorderAt(int x) const {
  for (int c = 0; c < horizontalHeader()->count(); ++c) {
    const int right = columnViewportPosition(c) + columnWidth(c);
    if (x >= right - 2 && x <= right + 2) return c;
  }
  return -1;
}

bool SeatGridView::viewportEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int x = static_cast<int>(mouse->position().x());
      if (draggedColumn >= 0) {
        setColumnWidth(draggedColumn, std::max(1, dragStartWidth + x - dragStartX));
        return true;
      }
      const bool onBorder = mouse->buttons() == Qt::NoButton && ColumnBorderAt(x) >= 0;
      viewport()->setCursor(onBorder ? Qt::SplitHCursor : Qt::PointingHandCursor);
      emit MouseMoved();
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int x = static_cast<int>(mouse->position().x());
      const int column = mouse->button() == Qt::LeftButton ? ColumnBorderAt(x) : -1;
      if (column >= 0) {
        draggedColumn = column;
        dragStartX = x;
        dragStartWidth = columnWidth(column);
        return true;
      }
      break;
    }
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      if (draggedColumn >= 0) {
        draggedColumn = -1;
        return true;
      }
      const bool handled = QTableView::viewportEvent(event);
      emit MouseReleased(mouse->button(), mouse->modifiers());
      return handled;
    }
    default:
      break;
  }
  return QTableView::viewportEvent(event);
}

}  // namespace kumoza
