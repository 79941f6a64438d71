#pragma once

#include <QDialog>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace kumoza {

struct AppState;

// The duplicate window "エラー表示": the lines of the last duplicate report,
// left with "戻る"; "クリア" empties them.
class TForm2 : public QDialog {
  Q_OBJECT

 public:
  TForm2(AppState& state, QWidget* parent);

  // Shows the report lines of the state.
  void ShowReport();

  QFrame* Panel1 = nullptr;
  QPlainTextEdit* Memo1 = nullptr;
  QPushButton* BitBtn1 = nullptr;  // "戻る"
  QPushButton* BitBtn2 = nullptr;  // "クリア"

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BitBtn1Click();
  void BitBtn2Click();

  AppState& state;
};

}  // namespace kumoza
