#include "Goals.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

namespace kumoza::bench {
namespace {

std::vector<Goal>& Reported() {
  static std::vector<Goal> goals;
  return goals;
}

void PrintGoals() {
  const std::vector<Goal>& goals = Reported();
  if (goals.empty()) return;
  std::printf("\n%-58s %12s %12s  %s\n", "goal", "figure", "goal", "met");
  int missed = 0;
  for (const Goal& g : goals) {
    const bool met = g.atMost ? g.figure <= g.goal : g.figure >= g.goal;
    if (!met) ++missed;
    std::printf("%-58s %10.3g %-3s %s%8.3g %-3s %s\n", g.what.c_str(), g.figure, g.unit.c_str(),
                g.atMost ? "<=" : ">=", g.goal, g.unit.c_str(), met ? "yes" : "NO");
  }
  std::printf("%d of %zu goals met\n", static_cast<int>(goals.size()) - missed, goals.size());
  std::fflush(stdout);
}

}  // namespace

void ReportGoal(const Goal& goal) {
  static std::once_flag atExit;
  // The list is made before the printing is registered, so that it is still
  // there when the printing runs at exit.
  std::call_once(atExit, [] {
    Reported();
    std::atexit(PrintGoals);
  });
  Reported().push_back(goal);
}

}  // namespace kumoza::bench
