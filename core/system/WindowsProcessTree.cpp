#include "core/system/ProcessTree.h"

namespace kumoza {

// Windows has no process groups to join before a program runs; the head
// itself is ended by its caller. Grandchildren are not reached yet.
void BecomeProcessTreeHead() {}

void EndProcessTree(std::int64_t) {}

}  // namespace kumoza
