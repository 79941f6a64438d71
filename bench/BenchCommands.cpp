// Every command and document writer on a full 12 × 12 classroom with 144
// students (goal: under 100 µs each). Commands that change the state run on a
// fresh copy each time; only the command itself is timed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <stdexcept>

#include "BenchSupport.h"
#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatCheck.h"
#include "core/commands/SeatNumberFile.h"
#include "core/commands/SeatNumbering.h"
#include "core/state/ClassWork.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"

namespace kumoza::bench {
namespace {

// Every desk numbered, every student's number entered.
const AppState& Entered() {
  static const AppState state = FullClassroom();
  return state;
}

// The same after a passing check: ready for assembly.
const AppState& Checked() {
  static const AppState state = [] {
    AppState s = Entered();
    QuietPlatform platform;
    CheckSeatNumbers(s, platform);
    if (platform.messages != 0 || !s.canAssemble) throw std::logic_error("the full classroom does not pass the check");
    return s;
  }();
  return state;
}

// The same after assembly: every desk seats a student.
const AppState& Assembled() {
  static const AppState state = [] {
    AppState s = Checked();
    AssembleChart(s);
    return s;
  }();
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

// Times a document writer; the counter gives the document's size.
template <typename Writer>
void TimeWriter(benchmark::State& bench, const AppState& state, Writer writer) {
  std::size_t bytes = 0;
  for (auto _ : bench) {
    std::string text = writer(state);
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
  bench.counters["goal_us_max"] = 100;
}

void ShowRosterCommand(benchmark::State& bench) {
  TimeOnCopies(bench, Entered(), [](AppState& s) { ShowRoster(s); });
}
BENCHMARK(ShowRosterCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

void NumberSeatsCommand(benchmark::State& bench) {
  AppState prepared = Entered();
  ClearSeats(prepared);
  FixedClock clock(1700000000);
  TimeOnCopies(bench, prepared, [&](AppState& s) { NumberSeats(s, clock); });
}
BENCHMARK(NumberSeatsCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

void PasteSeatNumbersCommand(benchmark::State& bench) {
  QuietPlatform platform;
  for (int i = 0; i < 144; ++i) platform.clipboard += std::to_string(144 - i) + "\r\n";
  TimeOnCopies(bench, Entered(), [&](AppState& s) { PasteSeatNumbers(s, platform); });
}
BENCHMARK(PasteSeatNumbersCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

void CheckSeatNumbersCommand(benchmark::State& bench) {
  QuietPlatform platform;
  TimeOnCopies(bench, Entered(), [&](AppState& s) { CheckSeatNumbers(s, platform); });
}
BENCHMARK(CheckSeatNumbersCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

void AssembleChartCommand(benchmark::State& bench) {
  TimeOnCopies(bench, Checked(), [](AppState& s) { AssembleChart(s); });
}
BENCHMARK(AssembleChartCommand)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Undo keeps one snapshot of the class data per step: taking one and
// comparing it with the last (to know whether a command changed anything) is
// paid on every command; the counter gives a snapshot's size in memory.
void SnapshotTakeAndCompare(benchmark::State& bench) {
  const AppState& state = Assembled();
  const ClassWork last = state;
  for (auto _ : bench) {
    ClassWork now = state;
    bool same = now == last;
    benchmark::DoNotOptimize(same);
  }
  std::size_t bytes = sizeof(ClassWork);
  for (const auto& [key, text] : last.seatGrid.cells) bytes += sizeof(key) + sizeof(text) + 32 + text.capacity();
  for (const auto& [key, text] : last.entryList.cells) bytes += sizeof(key) + sizeof(text) + 32 + text.capacity();
  for (const Student& student : last.roster) {
    bytes += sizeof(Student);
    for (const std::string* field : {&student.number, &student.fullName, &student.surname, &student.givenName,
                                     &student.kanaSurname, &student.kanaGivenName, &student.seat}) {
      bytes += field->capacity();
    }
  }
  bench.counters["snapshot_bytes"] = static_cast<double>(bytes);
  bench.counters["goal_us_max"] = 100;
}
BENCHMARK(SnapshotTakeAndCompare)->Unit(benchmark::kMicrosecond);

void SeatNumberFileWriter(benchmark::State& bench) { TimeWriter(bench, Entered(), SeatNumberFileText); }
BENCHMARK(SeatNumberFileWriter)->Unit(benchmark::kMicrosecond);

void LotterySlipsWriter(benchmark::State& bench) { TimeWriter(bench, Entered(), LotterySlipsText); }
BENCHMARK(LotterySlipsWriter)->Unit(benchmark::kMicrosecond);

void SeatNumberSheetWriter(benchmark::State& bench) { TimeWriter(bench, Entered(), SeatNumberSheetText); }
BENCHMARK(SeatNumberSheetWriter)->Unit(benchmark::kMicrosecond);

void NumberNameFileWriter(benchmark::State& bench) { TimeWriter(bench, Checked(), NumberNameFileText); }
BENCHMARK(NumberNameFileWriter)->Unit(benchmark::kMicrosecond);

void SeatingChartWithoutRubyWriter(benchmark::State& bench) {
  TimeWriter(bench, Assembled(), [](const AppState& s) { return SeatingChartText(s, RubyMode::WithoutRuby); });
}
BENCHMARK(SeatingChartWithoutRubyWriter)->Unit(benchmark::kMicrosecond);

void SeatingChartWithRubyWriter(benchmark::State& bench) {
  TimeWriter(bench, Assembled(), [](const AppState& s) { return SeatingChartText(s, RubyMode::WithRuby); });
}
BENCHMARK(SeatingChartWithRubyWriter)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumoza::bench
