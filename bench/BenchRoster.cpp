// Reading a large roster against the plainest way to read the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <vector>

#include "BenchSupport.h"
#include "core/commands/Roster.h"

namespace kumoza::bench {
namespace {

constexpr int RosterLines = 200000;

// The comparison: open the file, read it line by line and keep every line.
std::size_t PlainReadAndSplitLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  benchmark::DoNotOptimize(lines.data());
  return lines.size();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Each iteration reads the same generated file once each way; the counters
// give the median throughput of both and their ratio (goal: at least 0.5).
void ReadRosterFileAgainstPlainLoop(benchmark::State& state) {
  GeneratedRoster file(RosterLines);
  std::vector<double> rosterSeconds, plainSeconds;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::vector<Student> roster;
    int count = ReadRosterFile(file.Path(), "roster.csv", roster);
    benchmark::DoNotOptimize(roster.data());
    auto t1 = std::chrono::steady_clock::now();
    std::size_t lines = PlainReadAndSplitLines(file.Path());
    auto t2 = std::chrono::steady_clock::now();
    if (count != RosterLines || lines != RosterLines + 1) state.SkipWithError("unexpected line count");
    rosterSeconds.push_back(std::chrono::duration<double>(t1 - t0).count());
    plainSeconds.push_back(std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(rosterSeconds.back());
  }
  double mib = static_cast<double>(file.Bytes()) / (1024.0 * 1024.0);
  double roster = mib / Median(rosterSeconds);
  double plain = mib / Median(plainSeconds);
  state.counters["roster_MiB_per_s"] = roster;
  state.counters["plain_MiB_per_s"] = plain;
  state.counters["ratio"] = roster / plain;
  state.counters["goal_ratio_min"] = 0.5;
  state.SetBytesProcessed(static_cast<std::int64_t>(file.Bytes()) * state.iterations());
}
BENCHMARK(ReadRosterFileAgainstPlainLoop)->Iterations(15)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumoza::bench
