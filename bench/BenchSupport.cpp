/*
 * Builds the input the benchmarks share: a made-up roster written to a scratch file, and a
 * classroom state filled from it through the program's own reading, showing and numbering
 * commands. The roster text depends only on the number of students, and the clock is fixed. With
 * the typesetter built in, it also makes the one Qt application object.
 */
#include "BenchSupport.h"

#include <unistd.h>

#include <cstdlib>

#if defined(KUMOZA_BENCH_TYPESETTER)
#include <QApplication>
#endif
#include <stdexcept>

#include "core/commands/Roster.h"
#include "core/commands/SeatNumbering.h"
#include "core/text/Sjis.h"
#include "core/formats/TextFile.h"
#include "core/text/WholeNumber.h"
#include "core/formats/RosterFile.h"

namespace kumoza::bench {
namespace {

// The surname changes with each student and the given name every fourth, giving 16 pairs before
// names repeat: i = 6 takes surname 2 and given name 1, and i = 16 has the names of i = 0 under
// number 17.
std::string RosterLine(int i) {
  static const std::string surnames[] = {Cp932Literal(u8"山田"), Cp932Literal(u8"佐藤"), Cp932Literal(u8"鈴木"), Cp932Literal(u8"高橋")};
  static const std::string givens[] = {Cp932Literal(u8"太郎"), Cp932Literal(u8"花子"), Cp932Literal(u8"一郎"), Cp932Literal(u8"陽菜")};
  static const std::string kanaSurnames[] = {Cp932Literal(u8"やまだ"), Cp932Literal(u8"さとう"), Cp932Literal(u8"すずき"), Cp932Literal(u8"たかはし")};
  static const std::string kanaGivens[] = {Cp932Literal(u8"たろう"), Cp932Literal(u8"はなこ"), Cp932Literal(u8"いちろう"), Cp932Literal(u8"ひな")};
  static const std::string space = Cp932Literal(u8"　");
  const std::string& s = surnames[i % 4];
  const std::string& g = givens[(i / 4) % 4];
  return "$," + std::to_string(i + 1) + "," + s + space + g + "," + s + "," + g + "," + kanaSurnames[i % 4] + "," +
         kanaGivens[(i / 4) % 4] + "\r\n";
}

}  // namespace

GeneratedRoster::GeneratedRoster(int students) {
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/kumoza-bench-XXXXXX.csv";
  // The 4 is the length of ".csv", which must stay right behind the six X's. The call writes the
  // chosen name into `pattern`, so `path_` can only be taken afterwards.
  int fd = ::mkstemps(pattern.data(), 4);
  if (fd < 0) throw std::runtime_error("cannot create " + pattern);
  ::close(fd);
  path_ = pattern;
  std::string text = Cp932Literal(u8"%,番,姓名,姓,名,せい,めい") + "\r\n";
  text.reserve(static_cast<std::size_t>(students) * 64);
  for (int i = 0; i < students; ++i) text += RosterLine(i);
  if (!SaveWholeFile(path_, text)) throw std::runtime_error("cannot write " + path_);
  bytes_ = text.size();
}

GeneratedRoster::~GeneratedRoster() { ::unlink(path_.c_str()); }

AppState FullClassroom() {
  AppState state;
  state.columns = state.rows = 12;
  state.totalDesks = 144;
  state.seatGrid.Resize(12, 12);
  // The file is removed when this function returns, so the roster has to be read into `state`
  // before then.
  GeneratedRoster file(144);
  state.studentCount = ReadRosterFile(file.Path(), "roster.csv", state.roster);
  state.canShowRoster = state.canOutput = true;
  state.canChooseRuby = true;
  ShowRoster(state);
  FixedClock clock(1700000000);
  // Must precede the loop, which reads the numbers back from the grid: i = 13 takes At(1, 1) and
  // enters it at 14.
  NumberSeats(state, clock);
  // Student i drew the number of desk i (row by row), so every number is used once.
  for (int i = 0; i < 144; ++i) state.entryList.Set(1, i + 1, state.seatGrid.At(i % 12, i / 12));
  return state;
}

#if defined(KUMOZA_BENCH_TYPESETTER)
void BenchApplication() {
  // Static because QApplication keeps references to both argc and argv for as long as it lives.
  static int argc = 3;
  static char name[] = "kumoza_bench", option[] = "-platform", platform[] = "offscreen";
  static char* argv[] = {name, option, platform, nullptr};
  // Made once and never destroyed: a static QApplication would be destroyed
  // at exit after Qt's own statics it still uses (the input devices' list),
  // and the program would crash as it ends, after printing its figures.
  static QApplication* application = new QApplication(argc, argv);
  (void)application;
}
#endif

}  // namespace kumoza::bench
