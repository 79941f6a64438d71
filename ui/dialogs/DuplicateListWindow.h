#pragma once

// The duplicate window: lists the seat numbers that the last check found
// entered more than once, so the teacher can put them right.

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace kumoza {

struct AppState;

// The duplicate window "エラー表示": the lines of the last duplicate report,
// left with "戻る"; "クリア" empties them.
class DuplicateListWindow : public QDialog {
  Q_OBJECT

 public:
  DuplicateListWindow(AppState& state, QWidget* parent);

  // Shows the report lines of the state.
  void ShowReport();

  QFrame* listPanel = nullptr;
  QPlainTextEdit* reportText = nullptr;
  QPushButton* backButton = nullptr;  // "戻る"
  QPushButton* clearButton = nullptr;  // "クリア"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ClearReport();

  AppState& state;
};

}  // namespace kumoza
