// Every command and document writer on a full 12 × 12 classroom with 144
// students (goal: under 100 µs each). Commands that change the state run on a
// fresh copy each time; only the command itself is timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "BenchSupport.h"
#include "core/SeatNumbering.h"

namespace kumoza::bench {
namespace {

const AppState& Classroom() {
  static const AppState state = FullClassroom();
  return state;
}

// Times `command` on a fresh copy of `prepared` in every iteration.
template <typename Command>
void TimeOnCopies(benchmark::State& bench, const AppState& prepared, Command command) {
  for (auto _ : bench) {
    AppState state = prepared;
    auto t0 = std::chrono::steady_clock::now();
    command(state);
    auto t1 = std::chrono::steady_clock::now();
    benchmark::ClobberMemory();
    bench.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
  }
  bench.counters["goal_us_max"] = 100;
}

void NumberSeatsOnEmptyGrid(benchmark::State& bench) {
  AppState prepared = Classroom();
  ClearSeats(prepared);
  FixedClock clock(1700000000);
  TimeOnCopies(bench, prepared, [&](AppState& state) { NumberSeats(state, clock); });
}
BENCHMARK(NumberSeatsOnEmptyGrid)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumoza::bench
