#pragma once

// The page "初期設定": the title of the chart, the classroom's desks in
// columns and rows, how names are shown while placing, whether printed names
// carry ruby, and the program's banner.

#include <QWidget>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace kumoza {

struct AppState;
class CommandRunner;
class LayoutPreview;
class NumberBox;
class UpDown;

class SettingsPage : public QWidget {
  Q_OBJECT

 public:
  SettingsPage(AppState& state, CommandRunner& runner, QWidget* parent = nullptr);

  void ShowState();
  // The ruby choice is open only once names are known.
  void ShowFlags();
  // The controls Tab visits, in reading order.
  QList<QWidget*> ReadingOrder() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildTitle();
  void BuildDeskLayout();
  void BuildChoices();
  void BuildBanner();

  void TakeTitle(const QString& text);
  void SetColumns(int columns);
  void SetRows(int rows);
  void TakeChoices();

  AppState& state;
  CommandRunner& runner;

  QLineEdit* titleEdit = nullptr;
  QFrame* deskLayoutPanel = nullptr;
  NumberBox* totalDesksEdit = nullptr;
  NumberBox* columnsEdit = nullptr;
  UpDown* columnsUpDown = nullptr;
  NumberBox* rowsEdit = nullptr;
  UpDown* rowsUpDown = nullptr;
  LayoutPreview* layoutPreview = nullptr;
  QRadioButton* fullNameRadio = nullptr;
  QRadioButton* surnameOnlyRadio = nullptr;
  QGroupBox* rubyGroup = nullptr;
  QRadioButton* withRubyRadio = nullptr;
  QRadioButton* withoutRubyRadio = nullptr;
  QFrame* bannerPanel = nullptr;
  QLabel* bannerReadingLabel = nullptr;  // "くもざ", shown while the mouse is over the banner
};

}  // namespace kumoza
