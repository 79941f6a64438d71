// From the command to the finished PDF, for each document of a full 12 × 12
// classroom: the program's typesetter (copy into a private folder, pLaTeX,
// dvipdfmx, the PDF written beside the document) against pLaTeX and dvipdfmx
// started by hand on the same file, without a shell, in the same run. Each
// iteration runs both, alternately, so that both see the same machine; the
// counters give the medians and what the program adds (goal: at most 10 %).
//
// Then the program's two PDF makers on the same documents of that classroom
// (every desk named, readings on), in the same run: the drawing against
// pLaTeX as the program runs it (the typesetter with its embedded faces and
// their ToUnicode maps), alternately in each iteration (goal: the drawing
// takes at most a tenth of pLaTeX's time).
#include <benchmark/benchmark.h>

#if defined(KUMOZA_BENCH_TYPESETTER)

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "BenchSupport.h"
#include "Goals.h"
#include "core/commands/Assembly.h"
#include "core/commands/SeatCheck.h"
#include "output/Document.h"
#include "output/NumberingDocuments.h"
#include "output/SeatingChart.h"
#include "pdf/DrawnPdfMaker.h"
#include "pdf/Typesetter.h"

extern char** environ;

namespace kumoza::bench {
namespace {

using Clock = std::chrono::steady_clock;

QCoreApplication& Application() {
  BenchApplication();
  return *QCoreApplication::instance();
}

const AppState& Assembled() {
  static const AppState state = [] {
    AppState s = FullClassroom();
    QuietPlatform platform;
    CheckSeatNumbers(s, platform);
    AssembleChart(s);
    return s;
  }();
  return state;
}

// Runs a program with its arguments in `folder`, without a shell, and waits.
void RunByHand(const std::string& folder, std::vector<std::string> arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (failed || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error("by hand: " + arguments[0] + " failed");
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void Typesetting(benchmark::State& bench, DocumentKind kind) {
  Application();
  const AppState& state = Assembled();
  const std::string document = kind == DocumentKind::LotterySlips      ? LotterySlipsText(state)
                               : kind == DocumentKind::SeatNumberSheet ? SeatNumberSheetText(state)
                                                                       : SeatingChartText(state, RubyMode::WithRuby);
  QTemporaryDir folder;
  const std::string tex = folder.filePath(QStringLiteral("document.tex")).toStdString();
  std::ofstream(tex, std::ios::binary) << document;

  // Warm the TeX caches (fonts, format) once before measuring either side.
  std::vector<std::string> paper = GeometryOf(kind).paper.DvipdfmxOptions();
  std::vector<std::string> dvipdfmx{"dvipdfmx"};
  for (const QString& option : Typesetter::FontMapOptions()) dvipdfmx.push_back(option.toStdString());
  dvipdfmx.insert(dvipdfmx.end(), paper.begin(), paper.end());
  dvipdfmx.push_back("document.dvi");
  const std::vector<std::string> platex{"platex", "-kanji=sjis", "-no-shell-escape", "-interaction=nonstopmode",
                                        "-halt-on-error", "document.tex"};
  const std::string hand = folder.filePath(QStringLiteral("hand")).toStdString();
  std::filesystem::create_directory(hand);
  std::filesystem::copy_file(tex, hand + "/document.tex");
  RunByHand(hand, platex);
  RunByHand(hand, dvipdfmx);

  Typesetter typesetter;
  std::vector<double> byHand, byProgram;
  for (auto _ : bench) {
    auto t0 = Clock::now();
    RunByHand(hand, platex);
    RunByHand(hand, dvipdfmx);
    auto t1 = Clock::now();

    QEventLoop loop;
    bool ok = false;
    auto ready = QObject::connect(&typesetter, &Typesetter::PdfReady, [&ok] { ok = true; });
    auto finished = QObject::connect(&typesetter, &Typesetter::Finished, &loop, &QEventLoop::quit);
    auto t2 = Clock::now();
    typesetter.Typeset({{QString::fromStdString(tex), kind}});
    loop.exec();
    auto t3 = Clock::now();
    QObject::disconnect(ready);
    QObject::disconnect(finished);
    if (!ok) throw std::runtime_error("the typesetter made no PDF");

    byHand.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    byProgram.push_back(std::chrono::duration<double, std::milli>(t3 - t2).count());
    bench.SetIterationTime(std::chrono::duration<double>(t3 - t2).count());
  }
  const double hand_ms = Median(byHand), program_ms = Median(byProgram);
  bench.counters["by_hand_ms"] = hand_ms;
  bench.counters["program_ms"] = program_ms;
  bench.counters["added_percent"] = (program_ms / hand_ms - 1) * 100;
  bench.counters["goal_added_percent_max"] = 10;
}

void TypesetSeatNumberSheet(benchmark::State& bench) { Typesetting(bench, DocumentKind::SeatNumberSheet); }
void TypesetLotterySlips(benchmark::State& bench) { Typesetting(bench, DocumentKind::LotterySlips); }
void TypesetSeatingChart(benchmark::State& bench) { Typesetting(bench, DocumentKind::SeatingChartRuby); }
BENCHMARK(TypesetSeatNumberSheet)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(TypesetLotterySlips)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(TypesetSeatingChart)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

// Makes one PDF with `maker` and waits for it; the time in milliseconds.
double MakePdf(PdfMaker& maker, const TypesetDocument& document) {
  QEventLoop loop;
  bool ok = false;
  auto ready = QObject::connect(&maker, &PdfMaker::PdfReady, [&ok] { ok = true; });
  auto finished = QObject::connect(&maker, &PdfMaker::Finished, &loop, &QEventLoop::quit);
  const auto start = Clock::now();
  maker.Typeset({document});
  loop.exec();
  const auto end = Clock::now();
  QObject::disconnect(ready);
  QObject::disconnect(finished);
  if (!ok) throw std::runtime_error("no PDF was made");
  return std::chrono::duration<double, std::milli>(end - start).count();
}

void DrawnAgainstPlatex(benchmark::State& bench, DocumentKind kind, const std::string& name) {
  Application();
  const AppState& state = Assembled();
  const RubyMode ruby = kind == DocumentKind::SeatingChart ? RubyMode::WithoutRuby : RubyMode::WithRuby;
  const std::string text = kind == DocumentKind::LotterySlips      ? LotterySlipsText(state)
                           : kind == DocumentKind::SeatNumberSheet ? SeatNumberSheetText(state)
                                                                   : SeatingChartText(state, ruby);
  const DocumentContent content = kind == DocumentKind::LotterySlips      ? LotterySlipsContent(state)
                                  : kind == DocumentKind::SeatNumberSheet ? SeatNumberSheetContent(state)
                                                                          : SeatingChartContent(state, ruby);
  // Each maker writes its PDF beside its own copy of the document.
  QTemporaryDir folder;
  QList<TypesetDocument> documents;
  for (const QString& maker : {QStringLiteral("drawn"), QStringLiteral("platex")}) {
    const QString tex = folder.filePath(maker + QStringLiteral("/document.tex"));
    std::filesystem::create_directory(folder.filePath(maker).toStdString());
    std::ofstream(tex.toStdString(), std::ios::binary) << text;
    documents.push_back({tex, kind, content});
  }
  const bool platex = Typesetter::Available();
  if (!platex) {
    std::fprintf(stderr, "%s: pLaTeX or dvipdfmx is not installed (texlive-lang-japanese); only the drawing is timed\n",
                 name.c_str());
  }
  DrawnPdfMaker drawn;
  Typesetter typesetter;
  // Once each before measuring: the faces, TeX's format and fonts in the caches.
  MakePdf(drawn, documents[0]);
  if (platex) MakePdf(typesetter, documents[1]);
  std::vector<double> drawnMs, platexMs;
  for (auto _ : bench) {
    const double d = MakePdf(drawn, documents[0]);
    drawnMs.push_back(d);
    if (platex) platexMs.push_back(MakePdf(typesetter, documents[1]));
    bench.SetIterationTime(d / 1000);
  }
  bench.counters["drawn_ms"] = Median(drawnMs);
  if (!platex) return;
  const double ratio = Median(drawnMs) / Median(platexMs);
  bench.counters["platex_ms"] = Median(platexMs);
  bench.counters["drawn_vs_platex"] = ratio;
  ReportGoal({"drawn vs pLaTeX PDF, 12 x 12, " + name, ratio, 0.1, true, "×"});
}

void DrawSeatNumberSheet(benchmark::State& bench) {
  DrawnAgainstPlatex(bench, DocumentKind::SeatNumberSheet, "seat-number sheet");
}
void DrawLotterySlips(benchmark::State& bench) { DrawnAgainstPlatex(bench, DocumentKind::LotterySlips, "lottery slips"); }
void DrawSeatingChartWithReadings(benchmark::State& bench) {
  DrawnAgainstPlatex(bench, DocumentKind::SeatingChartRuby, "chart with readings");
}
void DrawSeatingChart(benchmark::State& bench) {
  DrawnAgainstPlatex(bench, DocumentKind::SeatingChart, "chart, no readings");
}
BENCHMARK(DrawSeatNumberSheet)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawLotterySlips)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSeatingChartWithReadings)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawSeatingChart)->UseManualTime()->Iterations(9)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace kumoza::bench

#endif
