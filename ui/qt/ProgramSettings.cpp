/*
 * Stores the view sizes and the working folder through QSettings and checks them when they are
 * read back.
 */
#include "ui/qt/ProgramSettings.h"

#include <QDir>
#include <QSettings>
#include <algorithm>

#include "core/state/AppState.h"

namespace kumoza {
namespace {

constexpr const char* WorkingFolderKey = "files/workingFolder";

}  // namespace

ViewSizes RecallViewSizes() {
  QSettings settings;
  ViewSizes sizes;
  // Each control pairs a settings key with a member of ViewSizes; RememberViewSizes walks the same
  // table, so both use the same keys.
  for (const ViewSizeControl& control : ViewSizeControls) {
    bool isNumber = false;
    const int value = settings.value(control.settingsKey).toInt(&isNumber);
    // A missing or non-numeric entry fails the conversion and leaves the default.
    if (isNumber) sizes.*control.size = std::clamp(value, control.minimum, control.maximum);
  }
  return sizes;
}

void RememberViewSizes(const ViewSizes& sizes) {
  QSettings settings;
  for (const ViewSizeControl& control : ViewSizeControls) settings.setValue(control.settingsKey, sizes.*control.size);
}

void RecallWorkingFolder(AppState& state) {
  const QString folder = QSettings().value(WorkingFolderKey).toString();
  if (!folder.isEmpty() && QDir(folder).exists()) state.workingFolder = folder.toStdString();
}

void RememberWorkingFolder(const AppState& state) {
  // An empty folder must not overwrite one remembered earlier.
  if (state.workingFolder.empty()) return;
  QSettings settings;
  settings.setValue(WorkingFolderKey, QString::fromStdString(state.workingFolder));
}

}  // namespace kumoza
