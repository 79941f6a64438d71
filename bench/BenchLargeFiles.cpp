// A 200 MB file chosen by mistake: the peak memory the readers need for it,
// and their time against the floor of reading the same file and finding its
// line ends (goal: at most 3 times the floor). Each reading runs in a child
// process whose peak resident memory is reset before the read, so the figure
// is the read's own: growth of the resident set over the child's start (KiB),
// and the time the read took. Reader and floor take turns, a few rounds each;
// the ratio is of their medians.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>

#include "core/state/AppState.h"
#include "core/commands/EntryList.h"
#include "core/commands/Roster.h"
#include "core/formats/SeatNumberFile.h"
#include "core/system/FileSystem.h"
#include "core/formats/RosterFile.h"
#include "core/formats/NumberNameFile.h"
#include "Goals.h"

namespace kumoza::bench {
namespace {

constexpr std::size_t LargeFileBytes = 200u * 1024 * 1024;

long StatusKiB(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return -1;
}

// A scratch file of `bytes` bytes made of `line` repeated.
class LargeFile {
 public:
  LargeFile(const std::string& line, std::size_t bytes) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/kumoza-bench-large-XXXXXX";
    int fd = ::mkstemp(path_.data());
    if (fd < 0) throw std::runtime_error("cannot create " + path_);
    std::string block;
    while (block.size() < (1u << 20)) block += line;
    for (std::size_t written = 0; written < bytes; written += block.size()) {
      if (::write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) {
        throw std::runtime_error("cannot write " + path_);
      }
    }
    ::close(fd);
  }
  ~LargeFile() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

struct Measured {
  long peakGrowthKiB = -1;
  double seconds = 0;
};

// Runs `read` in a child and measures its peak memory and time.
Measured MeasureInChild(const std::function<void()>& read) {
  int fds[2];
  if (::pipe(fds) != 0) return {};
  pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    { std::ofstream("/proc/self/clear_refs") << "5"; }  // resets the peak to the current size
    long start = StatusKiB("VmRSS:");
    auto t0 = std::chrono::steady_clock::now();
    try {
      read();
    } catch (const std::exception&) {
      // Refusing the file is a way of reading it too.
    }
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    char text[64];
    int n = std::snprintf(text, sizeof text, "%ld %.6f", StatusKiB("VmHWM:") - start, seconds);
    (void)!::write(fds[1], text, static_cast<std::size_t>(n));
    ::_exit(0);
  }
  ::close(fds[1]);
  char text[64] = {};
  (void)!::read(fds[0], text, sizeof text - 1);
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  Measured measured;
  std::istringstream(text) >> measured.peakGrowthKiB >> measured.seconds;
  return measured;
}

// The floor: the file read piece by piece, every line end found.
void ReadAndFindLineEnds(const std::string& path) {
  InputFile file(path);
  std::vector<char> piece(64 * 1024);
  std::size_t lines = 0;
  for (;;) {
    const std::ptrdiff_t n = file.Read(piece.data(), piece.size());
    if (n <= 0) break;
    const char* at = piece.data();
    const char* end = at + n;
    while (const void* lf = std::memchr(at, '\n', static_cast<std::size_t>(end - at))) {
      ++lines;
      at = static_cast<const char*>(lf) + 1;
    }
  }
  benchmark::DoNotOptimize(lines);
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

constexpr int Rounds = 5;

void Report(benchmark::State& state, const std::string& what, const std::string& line,
            const std::function<void(const std::string&)>& read) {
  LargeFile file(line, LargeFileBytes);
  Measured measured;
  std::vector<double> readerSeconds, floorSeconds;
  for (auto _ : state) {
    for (int round = 0; round < Rounds; ++round) {
      floorSeconds.push_back(MeasureInChild([&] { ReadAndFindLineEnds(file.Path()); }).seconds);
      measured = MeasureInChild([&] { read(file.Path()); });
      readerSeconds.push_back(measured.seconds);
    }
    state.SetIterationTime(Median(readerSeconds));
  }
  const double ratio = Median(readerSeconds) / Median(floorSeconds);
  state.counters["file_MiB"] = static_cast<double>(LargeFileBytes) / (1024.0 * 1024.0);
  state.counters["peak_growth_MiB"] = static_cast<double>(measured.peakGrowthKiB) / 1024.0;
  state.counters["floor_ms"] = Median(floorSeconds) * 1000;
  state.counters["ratio_to_floor"] = ratio;
  ReportGoal({what + " vs read + line ends", ratio, 3, true, "×"});
}

// A text file with no record of the kinds the readers take: a log, say.
const std::string TextLine = "2026-12-17 04:00:00 some program wrote this line of its log, 0123456789\n";
// A program: NUL bytes near the start.
const std::string BinaryLine = std::string("\x7F" "ELF\x02\x01\x01\x00\x00\x00", 10) + std::string(54, 'x') + "\n";

void RosterReaderOnLargeText(benchmark::State& state) {
  Report(state, "roster reader, 200 MB text", TextLine, [](const std::string& path) {
    std::vector<Student> roster;
    ReadRosterFile(path, "large", roster);
  });
}
BENCHMARK(RosterReaderOnLargeText)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void RosterReaderOnLargeBinary(benchmark::State& state) {
  Report(state, "roster reader, 200 MB binary", BinaryLine, [](const std::string& path) {
    std::vector<Student> roster;
    ReadRosterFile(path, "large", roster);
  });
}
BENCHMARK(RosterReaderOnLargeBinary)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void NumberNameReaderOnLargeText(benchmark::State& state) {
  Report(state, "number-name list reader, 200 MB text", TextLine, [](const std::string& path) {
    AppState app;
    ReadNumberNameFile(app, path, "large");
  });
}
BENCHMARK(NumberNameReaderOnLargeText)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void SeatNumberReaderOnLargeText(benchmark::State& state) {
  Report(state, "seat-number file reader, 200 MB text", TextLine, [](const std::string& path) {
    AppState app;
    ReadSeatNumberFile(app, path, "large");
  });
}
BENCHMARK(SeatNumberReaderOnLargeText)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumoza::bench
