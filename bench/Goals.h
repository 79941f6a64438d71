#pragma once

#include <string>

namespace kumoza::bench {

// A figure measured against its goal. Every figure reported is printed once
// more, beside its goal and whether it meets it, in one table when the
// benchmarks end, so that a run reads at a glance.
struct Goal {
  std::string what;   // "start-up time vs bare Japanese window"
  double figure;
  double goal;
  bool atMost;        // the figure must stay at or below the goal; otherwise at or above it
  std::string unit;   // "×", "µs", "ms", …
};
void ReportGoal(const Goal& goal);

}  // namespace kumoza::bench
