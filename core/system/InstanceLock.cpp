#include "core/system/InstanceLock.h"

namespace kumoza {

// FNV-1a, 64 bits: the same path gives the same name in every run.
std::uint64_t PathHash(std::string_view text) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : text) {
    hash ^= byte;
    hash *= 1099511628211ull;
  }
  return hash;
}

}  // namespace kumoza
