#pragma once

// The import window "名簿の取り込み": a class list from a spreadsheet or the
// school system becomes the program's roster file.

#include <QDialog>

#include "core/commands/ClassListImport.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace kumoza {

struct AppState;
class Platform;

// Shows the first rows of the list, lets the teacher say which column holds
// what (guessed beforehand), previews the roster lines and saves and loads
// them with "保存して読み込む".
class ImportWindow : public QDialog {
  Q_OBJECT

 public:
  ImportWindow(AppState& state, Platform& platform, ClassListTable table, QWidget* parent);

  // How many rows of the list the table shows.
  static constexpr int ShownRows = 12;
  // How many roster lines the preview shows; the rest are counted.
  static constexpr std::size_t PreviewLines = 1000;

  QTableWidget* listTable = nullptr;
  QCheckBox* headingRowCheck = nullptr;
  QComboBox* numberCombo = nullptr;
  QComboBox* fullNameCombo = nullptr;
  QComboBox* surnameCombo = nullptr;
  QComboBox* givenNameCombo = nullptr;
  QComboBox* readingCombo = nullptr;
  QComboBox* kanaSurnameCombo = nullptr;
  QComboBox* kanaGivenNameCombo = nullptr;
  QPlainTextEdit* previewText = nullptr;
  QLabel* summaryLabel = nullptr;
  QPushButton* saveAndLoadButton = nullptr;  // "保存して読み込む"
  QPushButton* cancelButton = nullptr;       // "キャンセル"

  // The import as the window's choices make it.
  const ClassListImport& CurrentImport() const { return import; }

 private:
  QComboBox* MakeColumnCombo(const QString& caption, const QString& hint, int column, int row, int chosen);
  void ApplyChoices();
  void ShowPreview();
  void SaveAndLoad();

  AppState& state;
  Platform& platform;
  ClassListTable table;
  ClassListImport import;
};

}  // namespace kumoza
