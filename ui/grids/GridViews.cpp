#include "ui/grids/GridViews.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "core/state/AppState.h"
#include "core/commands/GridEditing.h"
#include "core/text/Sjis.h"
#include "ui/Text.h"
#include "ui/looks/Looks.h"

namespace kumoza {

QString FirstUnmappableCharacter(const QString& text) {
  for (char32_t codePoint : text.toUcs4()) {
    const QString character = QString::fromUcs4(&codePoint, 1);
    if (!EncodeCp932(character.toStdString())) return character;
  }
  return {};
}

QString UnmappableCharacterText(const QString& typed) {
  return Text(u8"「%1」は、このプログラムのファイル（Shift_JIS）に書けない文字なので使えません。"
              u8"入力は取り消し、元の内容のままにしました。")
      .arg(FirstUnmappableCharacter(typed));
}

QString CommaInEntryListText() {
  return Text(u8"番号・氏名の表には「,」（半角のカンマ）を入力できません。"
              u8"保存したファイルを読み込むとき、カンマのところで切れてしまうためです。"
              u8"入力は取り消し、元の内容のままにしました。");
}

namespace {

// The text the user committed, encoded; nothing when it cannot be stored.
std::optional<std::string> Encoded(const QString& text) { return EncodeCp932(text.toStdString()); }

}  // namespace

void FollowingTableModel::FollowSize(int columns, int rows) {
  if (columns > shownColumns) {
    beginInsertColumns({}, shownColumns, columns - 1);
    shownColumns = columns;
    endInsertColumns();
  } else if (columns < shownColumns) {
    beginRemoveColumns({}, columns, shownColumns - 1);
    shownColumns = columns;
    endRemoveColumns();
  }
  if (rows > shownRows) {
    beginInsertRows({}, shownRows, rows - 1);
    shownRows = rows;
    endInsertRows();
  } else if (rows < shownRows) {
    beginRemoveRows({}, rows, shownRows - 1);
    shownRows = rows;
    endRemoveRows();
  }
  if (shownColumns > 0) emit headerDataChanged(Qt::Horizontal, 0, shownColumns - 1);
  if (shownRows > 0 && shownColumns > 0) emit dataChanged(index(0, 0), index(shownRows - 1, shownColumns - 1));
}

// ---------------------------------------------------------------------------
// Seat grid

SeatGridModel::SeatGridModel(AppState& state, QObject* parent) : FollowingTableModel(parent), state(state) {
  shownColumns = state.seatGrid.columns;
  shownRows = state.seatGrid.rows;
}

QVariant SeatGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return FromSjis(state.seatGrid.At(index.column(), index.row()));
}

bool SeatGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const QString text = value.toString();
  const std::string& old = state.seatGrid.At(index.column(), index.row());
  if (text == FromSjis(old)) return true;  // looked at, not changed: the bytes stay
  auto bytes = Encoded(text);
  if (!bytes) {
    emit Refused(UnmappableCharacterText(text));
    return false;
  }
  state.seatGrid.Set(index.column(), index.row(), *bytes);
  emit dataChanged(index, index);
  emit Edited();
  return true;
}

Qt::ItemFlags SeatGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void SeatGridModel::Refresh() { FollowSize(state.seatGrid.columns, state.seatGrid.rows); }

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

void SeatCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  painter->save();
  painter->setClipRect(option.rect);
  painter->fillRect(option.rect, colour::Grey);
  DrawCellText(painter, option.rect, index.data(Qt::DisplayRole).toString(), option.font, colour::Yellow, true);
  if (option.state & QStyle::State_HasFocus) {
    // The current desk's mark while the grid has the keyboard focus: a dotted
    // frame just inside the cell, dark on the grey, whatever the style draws.
    QPen dots(colour::Black, 1, Qt::CustomDashLine);
    dots.setDashPattern({1.0, 1.0});
    dots.setCosmetic(true);
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(dots);
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
  }
  painter->restore();
}

// ---------------------------------------------------------------------------
// Entry list

EntryListModel::EntryListModel(AppState& state, QObject* parent) : FollowingTableModel(parent), state(state) {
  shownColumns = state.entryList.columns;
  shownRows = std::max(0, state.entryList.rows - 1);
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return FromSjis(state.entryList.At(index.column(), index.row() + 1));
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return FromSjis(state.entryList.At(section, 0));
}

bool EntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
  const int column = index.column(), row = index.row() + 1;
  const QString text = value.toString();
  if (text == FromSjis(state.entryList.At(column, row))) return true;
  // The number-name file separates its fields with commas and cannot quote one.
  if (text.contains(QLatin1Char(','))) {
    emit Refused(CommaInEntryListText());
    return false;
  }
  auto bytes = Encoded(text);
  if (!bytes) {
    emit Refused(UnmappableCharacterText(text));
    return false;
  }
  EditEntryCell(state, column, row, std::move(*bytes));
  emit dataChanged(index, index);
  emit Edited();
  return true;
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.column() == 0) return Qt::NoItemFlags;  // the fixed column
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void EntryListModel::Refresh() { FollowSize(state.entryList.columns, std::max(0, state.entryList.rows - 1)); }

EntryListView::EntryListView(QWidget* parent) : CellGridView(Qt::Vertical, parent) {
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setHighlightSections(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setTextElideMode(Qt::ElideNone);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setSelectionMode(QAbstractItemView::ContiguousSelection);
  setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked |
                  QAbstractItemView::EditKeyPressed);
  setItemDelegate(new EntryCellDelegate(this));
  setMouseTracking(true);
  viewport()->setCursor(Qt::PointingHandCursor);
  setCursor(Qt::PointingHandCursor);
}

bool EntryListView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::MouseMove) emit MouseMoved();
  if (event->type() == QEvent::MouseButtonRelease) {
    auto* mouse = static_cast<QMouseEvent*>(event);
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

void EntryCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
  const bool fixed = index.column() == 0;
  const bool unfocusedCurrent = !view->hasFocus() && index == view->currentIndex();
  QStyleOptionViewItem cell = option;
  initStyleOption(&cell, index);
  const QString text = cell.text;
  QColor ink = colour::Black;
  painter->save();
  painter->setClipRect(option.rect);
  if (fixed || unfocusedCurrent) {
    // The fixed column in the platform's face colour; the current cell of an
    // unfocused list like every other cell.
    painter->fillRect(option.rect, fixed ? option.palette.color(QPalette::Button) : colour::MoneyGreen);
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

// ---------------------------------------------------------------------------
// Layout preview

LayoutPreview::LayoutPreview(QWidget* parent) : QWidget(parent) {}

void LayoutPreview::SetSize(int newColumns, int newRows) {
  columns = std::max(1, newColumns);
  rows = std::max(1, newRows);
  update();
}

void LayoutPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), colour::Fuchsia);
  constexpr int cellWidth = 20, cellHeight = 10, line = 1;
  painter.fillRect(QRect(0, 0, columns * (cellWidth + line), rows * (cellHeight + line)), QColor(192, 192, 192));
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < rows; ++r) {
      painter.fillRect(QRect(c * (cellWidth + line), r * (cellHeight + line), cellWidth, cellHeight), colour::Grey);
    }
  }
}

}  // namespace kumoza
