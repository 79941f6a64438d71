// Every command and document writer on a full 12 × 12 classroom with 144
// students (goal: under 100 µs each; assembly and the chart with readings
// under 40 µs). Commands that change the state run on a fresh copy each time;
// only the command itself is timed. Each figure is the median of the runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "BenchSupport.h"
#include "Goals.h"
#include "core/commands/Assembly.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/commands/SeatCheck.h"
#include "core/formats/SeatNumberFile.h"
#include "core/commands/SeatNumbering.h"
#include "core/state/ClassWork.h"
#include "core/formats/NumberNameFile.h"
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

// Runs of each command and writer; one run of the benchmark gives one figure.
constexpr int Runs = 3000;

double MedianMicroseconds(std::vector<double> seconds) {
  if (seconds.empty()) return 0;
  std::nth_element(seconds.begin(), seconds.begin() + static_cast<std::ptrdiff_t>(seconds.size() / 2), seconds.end());
  return seconds[seconds.size() / 2] * 1e6;
}

void ReportMicroseconds(benchmark::State& bench, const std::string& what, const std::vector<double>& seconds,
                        double goal) {
  const double median = MedianMicroseconds(seconds);
  bench.counters["median_us"] = median;
  bench.counters["goal_us_max"] = goal;
  ReportGoal({what + ", 12 × 12 (core)", median, goal, true, "µs"});
}

// Times `command` on a fresh copy of `prepared` in every iteration.
template <typename Command>
void TimeOnCopies(benchmark::State& bench, const std::string& what, const AppState& prepared, Command command,
                  double goal = 100) {
  std::vector<double> seconds;
  for (auto _ : bench) {
    AppState state = prepared;
    auto t0 = std::chrono::steady_clock::now();
    command(state);
    auto t1 = std::chrono::steady_clock::now();
    benchmark::ClobberMemory();
    seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
    bench.SetIterationTime(seconds.back());
  }
  ReportMicroseconds(bench, what, seconds, goal);
}

// Times a document writer; the counter gives the document's size.
template <typename Writer>
void TimeWriter(benchmark::State& bench, const std::string& what, const AppState& state, Writer writer,
                double goal = 100) {
  std::size_t bytes = 0;
  std::vector<double> seconds;
  for (auto _ : bench) {
    auto t0 = std::chrono::steady_clock::now();
    std::string text = writer(state);
    auto t1 = std::chrono::steady_clock::now();
    bytes = text.size();
    benchmark::DoNotOptimize(text.data());
    seconds.push_back(std::chrono::duration<double>(t1 - t0).count());
    bench.SetIterationTime(seconds.back());
  }
  bench.counters["bytes"] = static_cast<double>(bytes);
  ReportMicroseconds(bench, what, seconds, goal);
}

void ShowRosterCommand(benchmark::State& bench) {
  TimeOnCopies(bench, "showing the roster", Entered(), [](AppState& s) { ShowRoster(s); });
}
BENCHMARK(ShowRosterCommand)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void NumberSeatsCommand(benchmark::State& bench) {
  AppState prepared = Entered();
  ClearSeats(prepared);
  FixedClock clock(1700000000);
  TimeOnCopies(bench, "numbering the desks", prepared, [&](AppState& s) { NumberSeats(s, clock); });
}
BENCHMARK(NumberSeatsCommand)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void PasteSeatNumbersCommand(benchmark::State& bench) {
  QuietPlatform platform;
  for (int i = 0; i < 144; ++i) platform.clipboard += std::to_string(144 - i) + "\r\n";
  TimeOnCopies(bench, "pasting 144 seat numbers", Entered(), [&](AppState& s) { PasteSeatNumbers(s, platform); });
}
BENCHMARK(PasteSeatNumbersCommand)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void CheckSeatNumbersCommand(benchmark::State& bench) {
  QuietPlatform platform;
  TimeOnCopies(bench, "checking the seat numbers", Entered(), [&](AppState& s) { CheckSeatNumbers(s, platform); });
}
BENCHMARK(CheckSeatNumbersCommand)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void AssembleChartCommand(benchmark::State& bench) {
  TimeOnCopies(bench, "assembly", Checked(), [](AppState& s) { AssembleChart(s); }, 40);
}
BENCHMARK(AssembleChartCommand)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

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

void SeatNumberFileWriter(benchmark::State& bench) { TimeWriter(bench, "seat-number file writer", Entered(), SeatNumberFileText); }
BENCHMARK(SeatNumberFileWriter)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void LotterySlipsWriter(benchmark::State& bench) { TimeWriter(bench, "lottery slips writer", Entered(),
                                                              [](const AppState& state) { return LotterySlipsText(state); }); }
BENCHMARK(LotterySlipsWriter)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void SeatNumberSheetWriter(benchmark::State& bench) { TimeWriter(bench, "seat-number sheet writer", Entered(),
                                                                 [](const AppState& state) { return SeatNumberSheetText(state); }); }
BENCHMARK(SeatNumberSheetWriter)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void NumberNameFileWriter(benchmark::State& bench) { TimeWriter(bench, "number-name list writer", Checked(), NumberNameFileText); }
BENCHMARK(NumberNameFileWriter)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void SeatingChartWithoutRubyWriter(benchmark::State& bench) {
  TimeWriter(bench, "chart writer without readings", Assembled(),
             [](const AppState& s) { return SeatingChartText(s, RubyMode::WithoutRuby); });
}
BENCHMARK(SeatingChartWithoutRubyWriter)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

void SeatingChartWithRubyWriter(benchmark::State& bench) {
  TimeWriter(bench, "chart writer with readings", Assembled(),
             [](const AppState& s) { return SeatingChartText(s, RubyMode::WithRuby); }, 40);
}
BENCHMARK(SeatingChartWithRubyWriter)->Iterations(Runs)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace kumoza::bench
