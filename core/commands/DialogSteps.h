#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/formats/FileErrors.h"
#include "core/system/Platform.h"

namespace kumoza {

struct AppState;

// Shared steps of the commands that use dialogs and files.

// The path of a bare name in the working folder.
std::string InWorkingFolder(const AppState& state, const std::string& bareName);

// Shows the save dialog; on a choice, adds the default extension, makes the
// chosen folder the working folder and returns the full path.
std::optional<std::string> ChooseSavePath(AppState& state, Platform& platform, FileDialogSpec dialog);

// The open-dialog loop of every load command: show the dialog; on a choice,
// make its folder the working folder and call `read` with the full path and
// the bare name. When `read` throws OpenFailure, show the "オープンエラー"
// box; Retry shows the dialog again proposing the failed bare name, Cancel
// ends. A FileRefusal is told to the user and ends the command. Returns true
// when `read` ran through. A report of a too-long line and the report's
// warning are told to the user.
// The default extension is added only to a name that does not exist as chosen.
bool OpenWithRetry(AppState& state, Platform& platform, FileDialogSpec dialog,
                   const std::function<ReadReport(const std::string& path, const std::string& bareName)>& read);

}  // namespace kumoza
