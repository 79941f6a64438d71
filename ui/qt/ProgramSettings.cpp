#include "ui/qt/ProgramSettings.h"

#include <QDir>
#include <QSettings>
#include <algorithm>

#include "core/state/AppState.h"

namespace kumoza {
namespace {

struct RememberedSize {
  const char* key;
  int AppState::*field;
  int lowest;
  int highest;
};

// The five up-downs under the seat grid, with their ranges.
constexpr RememberedSize ViewSizes[] = {
    {"seatGrid/tableWidth", &AppState::tableWidth, 200, 437},
    {"seatGrid/tableHeight", &AppState::tableHeight, 100, 264},
    {"seatGrid/cellWidth", &AppState::cellWidth, 40, 100},
    {"seatGrid/cellHeight", &AppState::cellHeight, 16, 30},
    {"seatGrid/fontSize", &AppState::fontSize, 1, 20},
};

constexpr const char* WorkingFolderKey = "files/workingFolder";

}  // namespace

void RecallSettings(AppState& state) {
  QSettings settings;
  for (const RememberedSize& size : ViewSizes) {
    bool isNumber = false;
    const int value = settings.value(size.key).toInt(&isNumber);
    if (isNumber) state.*size.field = std::clamp(value, size.lowest, size.highest);
  }
  const QString folder = settings.value(WorkingFolderKey).toString();
  if (!folder.isEmpty() && QDir(folder).exists()) state.workingFolder = folder.toStdString();
}

void RememberViewSizes(const AppState& state) {
  QSettings settings;
  for (const RememberedSize& size : ViewSizes) settings.setValue(size.key, state.*size.field);
}

void RememberWorkingFolder(const AppState& state) {
  if (state.workingFolder.empty()) return;
  QSettings settings;
  settings.setValue(WorkingFolderKey, QString::fromStdString(state.workingFolder));
}

}  // namespace kumoza
