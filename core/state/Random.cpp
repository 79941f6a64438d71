/*
 * Turns a 32-bit state into 15-bit draws and shuffles with them; seeding from the same clock
 * second repeats the same arrangement.
 */
#include "core/state/Random.h"

#include <utility>

namespace kumoza {

int DrawRandom(RandomGenerator& generator) {
  generator.state = generator.state * 22695477u + 1u;
  return static_cast<int>((generator.state >> 16) & 0x7FFFu);
}

void SeedRandom(RandomGenerator& generator, std::uint32_t seed) {
  generator.state = seed;
  // Seed 0 leaves the state at 1 here, so the caller's first draw is 22695478 >> 16 = 346.
  DrawRandom(generator);
}

void SeedFromClock(RandomGenerator& generator, Clock& clock) {
  SeedRandom(generator, static_cast<std::uint32_t>(clock.Now()));
}

void ShuffleRange(RandomGenerator& generator, std::span<std::int32_t> values) {
  for (std::size_t i = 1; i < values.size(); ++i) {
    std::size_t j = static_cast<std::size_t>(DrawRandom(generator)) % (i + 1);
    std::swap(values[i], values[j]);
  }
}

}  // namespace kumoza
