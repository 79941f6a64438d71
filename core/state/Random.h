#pragma once

#include <cstdint>
#include <ctime>
#include <span>

namespace kumoza {

// The program's pseudo-random generator: a linear congruential generator with
// a 15-bit output, shared by seat numbering and the mascot. Every use seeds it
// first, so its state between uses carries no meaning.
struct RandomGenerator {
  std::uint32_t state = 0;
};

// The calendar time in whole seconds. Tests fix it to get a known arrangement.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t Now() = 0;
};

class SystemClock final : public Clock {
 public:
  std::int64_t Now() override { return static_cast<std::int64_t>(std::time(nullptr)); }
};

class FixedClock final : public Clock {
 public:
  explicit FixedClock(std::int64_t seconds) : seconds(seconds) {}
  std::int64_t Now() override { return seconds; }
  std::int64_t seconds;
};

// A value from 0 to 32767.
int DrawRandom(RandomGenerator& generator);
// Sets the state and discards one value.
void SeedRandom(RandomGenerator& generator, std::uint32_t seed);
// Seeds with the low 32 bits of the calendar time.
void SeedFromClock(RandomGenerator& generator, Clock& clock);
// Forward Fisher-Yates: for i = 1 .. n-1, exchange a[i] with a[DrawRandom % (i+1)].
void ShuffleRange(RandomGenerator& generator, std::span<std::int32_t> values);

}  // namespace kumoza
