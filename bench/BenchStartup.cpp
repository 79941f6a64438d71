// Start-up of the program against a bare Qt window built in the same tree:
// from the moment the process is started to its first window painted, both
// on the offscreen platform, median of 10 runs each (goal: at most 1.5 times
// the bare window), and the peak memory of both (goal: at most 1.3 times).
//
// The moment of first showing comes from a probe library preloaded into both
// programs (startup_probe.cpp); it writes the monotonic clock to descriptor 3
// and ends the program. Peak memory is the resident-set peak the system
// reports for the ended process.
#include <benchmark/benchmark.h>

#if defined(KUMOZA_PROGRAM) && defined(KUMOZA_BARE_WINDOW) && defined(KUMOZA_BARE_JAPANESE_WINDOW) && \
    defined(KUMOZA_STARTUP_PROBE)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace kumoza::bench {
namespace {

constexpr int Runs = 10;

long long MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct StartUp {
  double milliseconds = 0;  // process start to first window painted
  double peakKiB = 0;       // the process's resident-set peak
};

std::optional<StartUp> StartOnce(const std::string& program, const std::string& runtimeFolder) {
  std::vector<std::string> environment;
  for (char** entry = environ; *entry; ++entry) {
    std::string text = *entry;
    for (const char* name : {"QT_QPA_PLATFORM=", "LD_PRELOAD=", "KUMOZA_STARTUP_PROBE_FD=", "XDG_RUNTIME_DIR="}) {
      if (text.rfind(name, 0) == 0) text.clear();
    }
    if (!text.empty()) environment.push_back(text);
  }
  environment.push_back("QT_QPA_PLATFORM=offscreen");
  environment.push_back(std::string("LD_PRELOAD=") + KUMOZA_STARTUP_PROBE);
  environment.push_back("KUMOZA_STARTUP_PROBE_FD=3");
  // The program's single-instance lock lives apart from any running copy.
  environment.push_back("XDG_RUNTIME_DIR=" + runtimeFolder);
  std::vector<char*> envp;
  for (auto& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);
  std::string programCopy = program;
  char* argv[] = {programCopy.data(), nullptr};

  int fds[2];
  if (::pipe(fds) != 0) return std::nullopt;
  const long long started = MonotonicNs();
  pid_t pid = ::fork();
  if (pid < 0) return std::nullopt;
  if (pid == 0) {
    ::dup2(fds[1], 3);
    // The programs' own warnings of the offscreen platform are not wanted here.
    int quiet = ::open("/dev/null", O_WRONLY);
    if (quiet >= 0) ::dup2(quiet, 2);
    if (fds[0] != 3) ::close(fds[0]);
    if (fds[1] != 3) ::close(fds[1]);
    ::execve(argv[0], argv, envp.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string reported;
  pollfd watch{fds[0], POLLIN, 0};
  const long long deadline = started + 60LL * 1000000000LL;
  while (MonotonicNs() < deadline) {
    if (::poll(&watch, 1, 1000) <= 0) continue;
    char buffer[64];
    ssize_t n = ::read(fds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    reported.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fds[0]);
  if (MonotonicNs() >= deadline) ::kill(pid, SIGKILL);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  if (reported.empty()) return std::nullopt;
  return StartUp{static_cast<double>(std::atoll(reported.c_str()) - started) / 1e6, static_cast<double>(usage.ru_maxrss)};
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void StartUpAgainstBareWindow(benchmark::State& state) {
  char pattern[] = "/tmp/kumoza-startup-XXXXXX";
  std::string runtime = ::mkdtemp(pattern) ? pattern : "/tmp";
  const std::vector<std::string> programs = {KUMOZA_PROGRAM, KUMOZA_BARE_WINDOW, KUMOZA_BARE_JAPANESE_WINDOW};
  std::vector<std::vector<double>> ms(programs.size()), kib(programs.size());
  for (auto _ : state) {
    // Taking turns, so that all see the same load of the machine. A first
    // start of each, not counted, warms the file cache.
    for (const auto& program : programs) StartOnce(program, runtime);
    for (int i = 0; i < Runs; ++i) {
      for (std::size_t p = 0; p < programs.size(); ++p) {
        auto run = StartOnce(programs[p], runtime);
        if (!run) {
          state.SkipWithError(("no first window reported by " + programs[p]).c_str());
          return;
        }
        ms[p].push_back(run->milliseconds);
        kib[p].push_back(run->peakKiB);
      }
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(runtime, ignored);
  state.counters["program_ms"] = Median(ms[0]);
  state.counters["bare_ms"] = Median(ms[1]);
  state.counters["time_ratio"] = Median(ms[0]) / Median(ms[1]);
  state.counters["goal_time_ratio_max"] = 1.5;
  state.counters["program_peak_MiB"] = Median(kib[0]) / 1024;
  state.counters["bare_peak_MiB"] = Median(kib[1]) / 1024;
  state.counters["memory_ratio"] = Median(kib[0]) / Median(kib[1]);
  state.counters["goal_memory_ratio_max"] = 1.3;
  // The bare window with one line of Japanese text, for comparison only.
  state.counters["bare_japanese_ms"] = Median(ms[2]);
  state.counters["bare_japanese_peak_MiB"] = Median(kib[2]) / 1024;
  state.counters["time_ratio_to_bare_japanese"] = Median(ms[0]) / Median(ms[2]);
  state.counters["memory_ratio_to_bare_japanese"] = Median(kib[0]) / Median(kib[2]);
}
BENCHMARK(StartUpAgainstBareWindow)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumoza::bench

#endif
