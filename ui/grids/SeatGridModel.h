#pragma once

#include "ui/grids/FollowingTableModel.h"

namespace kumoza {

struct AppState;

// The seat grid as the view sees it: one cell per desk of the current size.
// Texts are decoded for display, each once while its bytes stay; an edit is
// encoded back only when the user changed the text, so bytes that are not
// valid Shift_JIS survive a look.
class SeatGridModel : public FollowingTableModel {
  Q_OBJECT

 public:
  explicit SeatGridModel(AppState& state, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Follows the state: its size, then its texts.
  void Refresh();

 private:
  AppState& state;
  ShownTexts texts;
};

}  // namespace kumoza
