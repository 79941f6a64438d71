#include "core/system/ProcessTree.h"

#include <signal.h>
#include <unistd.h>

namespace kumoza {

// The tree is a process group led by the child.
void BecomeProcessTreeHead() { ::setpgid(0, 0); }

void EndProcessTree(std::int64_t head) {
  if (head > 0) ::kill(static_cast<pid_t>(-head), SIGKILL);
}

}  // namespace kumoza
