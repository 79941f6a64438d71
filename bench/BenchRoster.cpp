// Reading a large roster against the plainest way to read the same bytes,
// and importing a class list of 10,000 rows against reading and splitting it
// (goal: at most 5 times that floor, UTF-8 and Shift_JIS alike).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>
#include <vector>

#include "BenchSupport.h"
#include "Goals.h"
#include "core/commands/ClassListImport.h"
#include "core/commands/Roster.h"
#include "core/formats/TextFile.h"
#include "core/system/FileSystem.h"
#include "core/text/Sjis.h"
#include "core/formats/RosterFile.h"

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

constexpr int ClassListRows = 10000;

// A class list as a school system exports it: a heading row, then
// 出席番号,氏名,フリガナ with the names split by a full-width space.
std::string ClassListText(int rows) {
  const char* const surnames[] = {"山田", "佐藤", "鈴木", "高橋", "渡邊", "伊藤"};
  const char* const givens[] = {"太郎", "花子", "一郎", "陽菜", "翔太", "美咲"};
  const char* const kanaSurnames[] = {"ヤマダ", "サトウ", "スズキ", "タカハシ", "ワタナベ", "イトウ"};
  const char* const kanaGivens[] = {"タロウ", "ハナコ", "イチロウ", "ヒナ", "ショウタ", "ミサキ"};
  std::string text = "出席番号,氏名,フリガナ\r\n";
  for (int i = 0; i < rows; ++i) {
    text += std::to_string(i + 1) + "," + surnames[i % 6] + "　" + givens[(i / 6) % 6] + ",\"" + kanaSurnames[i % 6] +
            "　" + kanaGivens[(i / 6) % 6] + "\"\r\n";
  }
  return text;
}

// A scratch file holding `bytes`, removed with the object.
class ScratchFile {
 public:
  explicit ScratchFile(const std::string& bytes) {
    const char* folder = std::getenv("TMPDIR");
    path_ = std::string(folder && *folder ? folder : "/tmp") + "/kumoza-bench-list-XXXXXX";
    const int fd = ::mkstemp(path_.data());
    if (fd >= 0) ::close(fd);
    if (fd < 0 || !SaveWholeFile(path_, bytes)) throw std::runtime_error("cannot write " + path_);
  }
  ~ScratchFile() { ::unlink(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// The floor: the file read whole and split into rows of fields at its line
// ends and commas.
std::size_t ReadAndSplit(const std::string& path) {
  InputFile file(path);
  std::string bytes;
  char buffer[65536];
  for (std::ptrdiff_t n; (n = file.Read(buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<std::size_t>(n));
  std::vector<std::vector<std::string>> rows;
  std::string_view rest = bytes;
  while (!rest.empty()) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    std::string_view line = rest.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::vector<std::string>& row = rows.emplace_back();
    for (std::size_t start = 0;;) {
      const std::size_t comma = line.find(',', start);
      row.emplace_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  benchmark::DoNotOptimize(rows.data());
  return rows.size();
}

// The whole import: reading the file, guessing its columns and building the roster.
std::size_t ImportWhole(const std::string& path) {
  const ClassListTable table = ReadClassListFile(path, "list.csv");
  const ClassListImport import = ImportClassList(table.rows, GuessClassListColumns(table.rows));
  benchmark::DoNotOptimize(import.rosterText.data());
  return import.students.size();
}

void ImportAgainstReadAndSplit(benchmark::State& state, bool shiftJis) {
  const std::string utf8 = ClassListText(ClassListRows);
  ScratchFile file(shiftJis ? *EncodeCp932(utf8) : utf8);
  std::vector<double> importSeconds, floorSeconds;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const std::size_t rows = ReadAndSplit(file.Path());
    auto t1 = std::chrono::steady_clock::now();
    const std::size_t students = ImportWhole(file.Path());
    auto t2 = std::chrono::steady_clock::now();
    if (rows != ClassListRows + 1 || students != ClassListRows) state.SkipWithError("unexpected row count");
    floorSeconds.push_back(std::chrono::duration<double>(t1 - t0).count());
    importSeconds.push_back(std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(importSeconds.back());
  }
  const double ratio = Median(importSeconds) / Median(floorSeconds);
  state.counters["import_ms"] = Median(importSeconds) * 1000;
  state.counters["floor_ms"] = Median(floorSeconds) * 1000;
  state.counters["ratio_to_floor"] = ratio;
  ReportGoal({std::string("10,000-row import vs read + split, ") + (shiftJis ? "Shift_JIS" : "UTF-8"), ratio, 5, true, "×"});
}

void ImportUtf8ClassList(benchmark::State& state) { ImportAgainstReadAndSplit(state, false); }
BENCHMARK(ImportUtf8ClassList)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

void ImportShiftJisClassList(benchmark::State& state) { ImportAgainstReadAndSplit(state, true); }
BENCHMARK(ImportShiftJisClassList)->Iterations(21)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumoza::bench
