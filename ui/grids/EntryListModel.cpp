/*
 * Serves the state's entry list to the view and writes typed cells back. Reads go through the
 * ShownTexts cache under the list's own row numbers, so view row 0 reads list row 1 while the
 * header reads row 0. An edit is checked, stored, marked as told and then announced; other changes
 * to the list reach the view through Refresh.
 */
#include "ui/grids/EntryListModel.h"

#include <algorithm>

#include "core/commands/GridEditing.h"
#include "core/state/AppState.h"
#include "core/text/Sjis.h"
#include "ui/Messages.h"
#include "ui/Text.h"

namespace kumoza {

EntryListModel::EntryListModel(AppState& state, QObject* parent) : FollowingTableModel(parent), state(state) {
  StartFollowing(state.entryList, 1);
}

QVariant EntryListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole)) return {};
  return texts.At(index.column(), index.row() + 1, state.entryList.At(index.column(), index.row() + 1));
}

QVariant EntryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  return texts.At(section, 0, state.entryList.At(section, 0));
}

bool EntryListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole || index.column() == 0) return false;
  const int column = index.column(), row = index.row() + 1;
  const QString text = value.toString();
  // Text left as it was counts as success but writes nothing, so the stored bytes stay and Edited
  // is not emitted.
  if (text == texts.At(column, row, state.entryList.At(column, row))) return true;
  const std::string typed = text.toStdString();
  switch (CheckEntryCellText(typed)) {
    case TypedTextRefusal::Comma:
      emit Refused(messages::CommaTypedIntoEntryList());
      return false;
    case TypedTextRefusal::CharacterWithoutCp932:
      emit Refused(messages::TypedCharacterNotInShiftJis(text));
      return false;
    case TypedTextRefusal::None:
      break;
  }
  // The dereference relies on CheckEntryCellText having refused text that EncodeCp932 cannot
  // encode.
  EditEntryCell(state, column, row, *EncodeCp932(typed));
  // Records the bytes as the state now holds them, so that the next Refresh does not announce this
  // cell again.
  Told(column, row, state.entryList.At(column, row));
  emit dataChanged(index, index);
  emit Edited();
  return true;
}

Qt::ItemFlags EntryListModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || index.column() == 0) return Qt::NoItemFlags;  // the fixed column
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

void EntryListModel::Refresh() { Follow(state.entryList); }

}  // namespace kumoza
