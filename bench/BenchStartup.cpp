// Start-up of the program against two bare Qt windows built in the same tree
// (an empty window, and one showing a line of Japanese text in the Gothic
// face), on a real X server: the Xvfb of DISPLAY, or one the benchmark starts
// for itself.
//
// - Time from fork to the first window painted whole and handed to the X
//   server, taken by a probe library preloaded into each program
//   (startup_probe.cpp); the three programs take turns, one start not counted
//   and then Rounds counted, so that all see the same load of the machine.
//   Every start is checked to have shown its main window first (never a
//   message box such as "already running").
// - Peak memory: the resident-set peak (VmHWM) at that first frame.
// - Instructions to the first frame under valgrind (callgrind), which are
//   steady on a busy machine.
//
// Goals against the bare Japanese window: time and instructions at most 1.4
// times, peak memory at most 1.3 times.
#include <benchmark/benchmark.h>

#if defined(KUMOZA_PROGRAM) && defined(KUMOZA_BARE_WINDOW) && defined(KUMOZA_BARE_JAPANESE_WINDOW) && \
    defined(KUMOZA_STARTUP_PROBE)

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "Goals.h"

extern char** environ;

namespace kumoza::bench {
namespace {

constexpr int Rounds = 15;
constexpr double TimeGoal = 1.4, InstructionGoal = 1.4, MemoryGoal = 1.3;

long long MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct Program {
  const char* path;
  const char* windowClass;  // the class of the window it must show first
};

const Program Programs[] = {
    {KUMOZA_PROGRAM, "kumoza::MainWindow"},
    {KUMOZA_BARE_WINDOW, "QWidget"},
    {KUMOZA_BARE_JAPANESE_WINDOW, "QLabel"},
};
constexpr std::size_t ProgramCount = std::size(Programs);

// A process started with its descriptors arranged; the pid, or -1.
pid_t Spawn(const std::vector<std::string>& argv, const std::vector<std::string>& environment, int reportFd,
            int errorFd) {
  std::vector<char*> args, envp;
  std::vector<std::string> argCopy = argv, envCopy = environment;
  for (auto& text : argCopy) args.push_back(text.data());
  args.push_back(nullptr);
  for (auto& text : envCopy) envp.push_back(text.data());
  envp.push_back(nullptr);
  const pid_t pid = ::fork();
  if (pid != 0) return pid;
  // Standard error first: the descriptor it comes from may be 3.
  const int quiet = ::open("/dev/null", O_RDWR);
  if (quiet >= 0) {
    ::dup2(quiet, 0);
    ::dup2(quiet, 1);
    ::dup2(errorFd >= 0 ? errorFd : quiet, 2);
  }
  if (reportFd >= 0) ::dup2(reportFd, 3);
  for (int fd = 4; fd < 256; ++fd) ::close(fd);
  ::execve(args[0], args.data(), envp.data());
  ::_exit(127);
}

// Reads what a child writes to `fd` until it closes it or `seconds` pass.
std::string ReadAll(int fd, int seconds) {
  std::string text;
  const long long deadline = MonotonicNs() + seconds * 1000000000LL;
  pollfd watch{fd, POLLIN, 0};
  while (MonotonicNs() < deadline) {
    if (::poll(&watch, 1, 200) <= 0) continue;
    char buffer[4096];
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  return text;
}

void EndChild(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, WNOHANG) == pid) return;
  // Ended by the probe as a rule; a program that hangs is ended here.
  for (int i = 0; i < 50; ++i) {
    if (::waitpid(pid, &status, WNOHANG) == pid) return;
    ::usleep(20000);
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
}

// The X server the programs show on: DISPLAY's, or an Xvfb started here.
class XServer {
 public:
  XServer() {
    if (const char* display = std::getenv("DISPLAY"); display && *display) {
      name = display;
      return;
    }
    int fds[2];
    if (::pipe(fds) != 0) return;
    const std::vector<std::string> argv = {"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24",
                                           "-nolisten", "tcp"};
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) environment.emplace_back(*entry);
    pid = Spawn(argv, environment, fds[1], -1);
    ::close(fds[1]);
    // Xvfb writes its display number once it accepts connections.
    std::string number;
    pollfd watch{fds[0], POLLIN, 0};
    const long long deadline = MonotonicNs() + 10LL * 1000000000LL;
    while (number.find('\n') == std::string::npos && MonotonicNs() < deadline) {
      if (::poll(&watch, 1, 200) <= 0) continue;
      char buffer[32];
      const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
      if (n <= 0) break;
      number.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fds[0]);
    if (number.find('\n') != std::string::npos) name = ":" + number.substr(0, number.find('\n'));
  }
  ~XServer() {
    if (pid > 0) {
      ::kill(pid, SIGTERM);
      int status = 0;
      ::waitpid(pid, &status, 0);
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  std::string name;  // empty when there is none

 private:
  pid_t pid = -1;
};

// The environment of every program: the X server, a settings and lock folder
// of their own (so that no running copy and no remembered settings count),
// and the probe.
std::vector<std::string> ProgramEnvironment(const std::string& display, const std::string& scratch, bool probe) {
  std::vector<std::string> environment;
  const char* replaced[] = {"QT_QPA_PLATFORM=", "LD_PRELOAD=", "KUMOZA_STARTUP_PROBE_FD=", "XDG_RUNTIME_DIR=",
                            "XDG_CONFIG_HOME=", "DISPLAY=", "WAYLAND_DISPLAY=", "QT_PLUGIN_PATH="};
  for (char** entry = environ; *entry; ++entry) {
    const std::string text = *entry;
    if (std::none_of(std::begin(replaced), std::end(replaced),
                     [&](const char* name) { return text.rfind(name, 0) == 0; })) {
      environment.push_back(text);
    }
  }
  environment.push_back("QT_QPA_PLATFORM=xcb");
  environment.push_back("DISPLAY=" + display);
  environment.push_back("XDG_RUNTIME_DIR=" + scratch);
  environment.push_back("XDG_CONFIG_HOME=" + scratch + "/config");
  if (probe) {
    environment.push_back(std::string("LD_PRELOAD=") + KUMOZA_STARTUP_PROBE);
    environment.push_back("KUMOZA_STARTUP_PROBE_FD=3");
  }
  return environment;
}

struct Report {
  long long at = 0;        // the monotonic clock at the first frame
  double peakKiB = 0;      // VmHWM then
  std::string windowClass;
};

std::optional<Report> ParseReport(const std::string& line) {
  std::istringstream in(line);
  Report report;
  if (!(in >> report.at >> report.peakKiB >> report.windowClass)) return std::nullopt;
  return report;
}

struct StartUp {
  double milliseconds = 0;
  double peakKiB = 0;
};

// One start of a program to its first frame; an error text when it showed
// no frame, or a window other than its own first.
std::variant<StartUp, std::string> StartOnce(const Program& program, const std::vector<std::string>& environment) {
  int fds[2];
  if (::pipe(fds) != 0) return std::string("no pipe");
  const long long started = MonotonicNs();
  const pid_t pid = Spawn({program.path}, environment, fds[1], -1);
  ::close(fds[1]);
  const std::string text = ReadAll(fds[0], 60);
  ::close(fds[0]);
  EndChild(pid);
  const auto report = ParseReport(text);
  if (!report) return std::string("no first frame reported by ") + program.path;
  if (report->windowClass != program.windowClass) {
    return std::string(program.path) + " showed " + report->windowClass + " first, not " + program.windowClass;
  }
  return StartUp{static_cast<double>(report->at - started) / 1e6, report->peakKiB};
}

// Instructions of one start to its first frame, counted by callgrind; 0 when
// valgrind is missing or the run failed.
double InstructionsOfStart(const Program& program, const std::vector<std::string>& environment,
                           const std::string& scratch) {
  if (::access("/usr/bin/valgrind", X_OK) != 0) return 0;
  const std::string log = scratch + "/callgrind.log";
  const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int fds[2];
  if (logFd < 0 || ::pipe(fds) != 0) return 0;
  const pid_t pid = Spawn({"/usr/bin/valgrind", "--tool=callgrind", "--callgrind-out-file=/dev/null", program.path},
                          environment, fds[1], logFd);
  ::close(fds[1]);
  ::close(logFd);
  const std::string text = ReadAll(fds[0], 300);
  ::close(fds[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);  // valgrind writes its count as the program ends
  const auto report = ParseReport(text);
  if (!report || report->windowClass != program.windowClass) return 0;
  FILE* file = std::fopen(log.c_str(), "r");
  if (!file) return 0;
  // The program's own count: a child it forks (and that valgrind follows
  // until it runs another program) reports one of its own.
  const std::string own = "==" + std::to_string(pid) + "== Collected :";
  char line[512];
  double collected = 0;
  while (std::fgets(line, sizeof line, file)) {
    if (const char* at = std::strstr(line, own.c_str())) {
      at += own.size() - 11;
      std::string digits;
      for (const char* c = at + 11; *c; ++c) {
        if (*c >= '0' && *c <= '9') digits += *c;
      }
      collected = std::atof(digits.c_str());
    }
  }
  std::fclose(file);
  return collected;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void StartUpOnXServer(benchmark::State& state) {
  XServer server;
  if (server.name.empty()) {
    state.SkipWithError("no X server: DISPLAY is not set and Xvfb did not start (scripts/install-deps installs it)");
    return;
  }
  char pattern[] = "/tmp/kumoza-startup-XXXXXX";
  if (!::mkdtemp(pattern)) {
    state.SkipWithError("no scratch folder");
    return;
  }
  const std::string scratch = pattern;
  ::mkdir((scratch + "/config").c_str(), 0700);
  const std::vector<std::string> environment = ProgramEnvironment(server.name, scratch, true);

  std::vector<double> ms[ProgramCount], kib[ProgramCount];
  std::string error;
  for (auto _ : state) {
    for (int round = 0; round <= Rounds && error.empty(); ++round) {
      for (std::size_t p = 0; p < ProgramCount && error.empty(); ++p) {
        auto run = StartOnce(Programs[p], environment);
        if (auto* message = std::get_if<std::string>(&run)) {
          error = *message;
        } else if (round > 0) {  // the first round warms the file cache
          ms[p].push_back(std::get<StartUp>(run).milliseconds);
          kib[p].push_back(std::get<StartUp>(run).peakKiB);
        }
      }
    }
  }
  double instructions[ProgramCount] = {};
  if (error.empty()) {
    for (std::size_t p : {std::size_t{0}, std::size_t{2}}) {
      instructions[p] = InstructionsOfStart(Programs[p], environment, scratch);
    }
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  if (!error.empty()) {
    state.SkipWithError(error.c_str());
    return;
  }

  const double program = Median(ms[0]), bare = Median(ms[1]), japanese = Median(ms[2]);
  state.counters["program_ms"] = program;
  state.counters["bare_ms"] = bare;
  state.counters["bare_japanese_ms"] = japanese;
  state.counters["program_peak_MiB"] = Median(kib[0]) / 1024;
  state.counters["bare_peak_MiB"] = Median(kib[1]) / 1024;
  state.counters["bare_japanese_peak_MiB"] = Median(kib[2]) / 1024;
  ReportGoal({"start-up time vs bare Japanese window (" + std::to_string(Rounds) + " rounds, X server)",
              program / japanese, TimeGoal, true, "×"});
  ReportGoal({"peak memory vs bare Japanese window", Median(kib[0]) / Median(kib[2]), MemoryGoal, true, "×"});
  if (instructions[0] > 0 && instructions[2] > 0) {
    state.counters["program_Minstructions"] = instructions[0] / 1e6;
    state.counters["bare_japanese_Minstructions"] = instructions[2] / 1e6;
    ReportGoal({"start-up instructions vs bare Japanese window", instructions[0] / instructions[2], InstructionGoal,
                true, "×"});
  } else {
    std::fprintf(stderr, "start-up instructions: valgrind missing or its runs failed; not counted\n");
  }
}
BENCHMARK(StartUpOnXServer)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumoza::bench

#endif
