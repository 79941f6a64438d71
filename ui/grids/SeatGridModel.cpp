#include "ui/grids/SeatGridModel.h"

#include "core/commands/Assembly.h"
#include "core/commands/GridEditing.h"
#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "ui/Messages.h"
#include "ui/Text.h"

namespace kumoza {

SeatGridModel::SeatGridModel(AppState& state, QObject* parent) : FollowingTableModel(parent), state(state) {
  StartFollowing(state.seatGrid, 0);
}

QVariant SeatGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  if (role == Qt::ToolTipRole) {
    // Who sits at the desk, by attendance number and full name: two students
    // of the same name, or a desk showing a surname only, are told apart.
    const std::int32_t student = SeatedStudent(state, index.column(), index.row());
    if (student == NoStudent) return {};  // the grid's own hint
    return QString::fromStdString(StudentLabel(state, student));
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return texts.At(index.column(), index.row(), state.seatGrid.At(index.column(), index.row()));
}

bool SeatGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const QString text = value.toString();
  const std::string& old = state.seatGrid.At(index.column(), index.row());
  if (text == texts.At(index.column(), index.row(), old)) return true;  // looked at, not changed: the bytes stay
  const std::string typed = text.toStdString();
  if (CheckDeskText(typed) != TypedTextRefusal::None) {
    emit Refused(messages::TypedCharacterNotInShiftJis(text));
    return false;
  }
  state.seatGrid.Set(index.column(), index.row(), *EncodeCp932(typed));
  Told(index.column(), index.row(), state.seatGrid.At(index.column(), index.row()));
  emit dataChanged(index, index);
  emit Edited();
  return true;
}

Qt::ItemFlags SeatGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void SeatGridModel::Refresh() { Follow(state.seatGrid); }

}  // namespace kumoza
