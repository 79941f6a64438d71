/*
 * Guards against a second running copy: the lock's handle stays in AppState until
 * EndSingleInstance, and a refused start leaves the state untouched.
 */
#include "ui/window/SingleInstance.h"

#include "core/state/AppState.h"
#include "core/system/InstanceLock.h"
#include "core/system/Platform.h"
#include "ui/Messages.h"

namespace kumoza {

bool StartSingleInstance(AppState& state, Platform& platform, const std::string& executablePath) {
  const InstanceLock lock = AcquireInstanceLock(executablePath);
  if (lock.result == InstanceLockResult::AlreadyRunning) {
    platform.ShowMessage(messages::AlreadyRunning().toStdString());
    return false;
  }
  state.instanceLockHandle = lock.handle;  // -1 when no lock could be made
  return true;
}

void EndSingleInstance(AppState& state) {
  if (state.instanceLockHandle < 0) return;
  ReleaseInstanceLock(state.instanceLockHandle);
  // Marks the lock as given back, so a second call returns early and releases nothing twice.
  state.instanceLockHandle = -1;
}

}  // namespace kumoza
