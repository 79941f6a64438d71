#pragma once

#include "ui/grids/FollowingTableModel.h"

namespace kumoza {

struct AppState;

// The entry list as the view sees it: the header row of the list is the
// view's header, so it stays in place while the list scrolls; view row k is
// list row k + 1. Column 0 (attendance numbers) is fixed and cannot be edited.
class EntryListModel : public FollowingTableModel {
  Q_OBJECT

 public:
  explicit EntryListModel(AppState& state, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Follows the state: its size, then its texts.
  void Refresh();

 private:
  AppState& state;
  // The texts shown, by list row (the header is row 0).
  ShownTexts texts;
};

}  // namespace kumoza
