/*
 * Runs the file dialogs for commands that load and save, with state.workingFolder as the shared
 * thread: each dialog starts there and each choice moves it. Saving yields only a path for the
 * caller to write, while loading calls the caller's reader in a loop that its exceptions repeat or
 * end.
 */
#include "core/commands/DialogSteps.h"

#include "core/Messages.h"
#include "core/state/AppState.h"
#include "core/system/FileSystem.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"

namespace kumoza {

std::string InWorkingFolder(const AppState& state, const std::string& bareName) {
  return JoinPath(state.workingFolder, bareName);
}

std::optional<std::string> ChooseSavePath(AppState& state, Platform& platform, FileDialogSpec dialog) {
  dialog.folder = state.workingFolder;
  auto chosen = platform.AskSavePath(dialog);
  if (!chosen) return std::nullopt;
  std::string path = WithDefaultExtension(*chosen, dialog.defaultExtension);
  // Moved before the caller writes anything, so a failed write leaves the new folder in place.
  state.workingFolder = FolderOf(path);
  return path;
}

bool OpenWithRetry(AppState& state, Platform& platform, FileDialogSpec dialog,
                   const std::function<ReadReport(const std::string& path, const std::string& bareName)>& read) {
  for (;;) {
    dialog.folder = state.workingFolder;
    auto chosen = platform.AskOpenPath(dialog);
    if (!chosen) return false;
    // A file that exists is read under the name chosen, with or without an
    // extension; the default one only completes a typed name.
    std::string path = PathExists(*chosen) ? *chosen : WithDefaultExtension(*chosen, dialog.defaultExtension);
    // Must precede the read, because InWorkingFolder builds the reader's path from this folder.
    state.workingFolder = FolderOf(path);
    std::string bareName = BareNameOf(path);
    try {
      ReadReport report = read(InWorkingFolder(state, bareName), bareName);
      // Zero means no line was too long; neither message turns the result into false.
      if (report.tooLongLine > 0) platform.ShowMessage(messages::LineTooLong(bareName, report.tooLongLine));
      if (!report.warning.empty()) platform.ShowMessage(report.warning);
      return true;
    } catch (const OpenFailure& failure) {
      if (!platform.AskRetryOpen(messages::FileDoesNotOpen(failure.fileName))) return false;
      // Set on this function's own copy, so it lasts into the next round without changing the
      // caller's dialog.
      dialog.proposedName = failure.fileName;
    } catch (const FileRefusal& refusal) {
      platform.ShowMessage(refusal.message);
      return false;
    }
  }
}

}  // namespace kumoza
