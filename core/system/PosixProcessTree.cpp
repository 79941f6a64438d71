#include "core/system/ProcessTree.h"

#include <signal.h>
#include <unistd.h>

namespace kumoza {

// The tree is a process group led by the child.
ProcessTree::~ProcessTree() = default;

void ProcessTree::PrepareChild() { ::setpgid(0, 0); }

void ProcessTree::TakeIn(std::int64_t pid) {
  tree = 0;
  if (pid <= 0) return;
  // The parent makes the group too, so that it stands before either side runs on.
  ::setpgid(static_cast<pid_t>(pid), static_cast<pid_t>(pid));
  tree = static_cast<std::intptr_t>(pid);
}

void ProcessTree::End() {
  if (tree > 0) ::kill(static_cast<pid_t>(-tree), SIGKILL);
  tree = 0;
}

}  // namespace kumoza
