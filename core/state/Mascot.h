#pragma once

#include <cstdint>

#include "core/state/AppState.h"
#include "core/state/Random.h"

namespace kumoza {

inline constexpr int MascotFrameCount = 5;
inline constexpr int MascotTickWrap = 400;  // not a multiple of 6: phases 4 and 5 drop out once per wrap

// The main window's panel that the mascot moves in, and the mascot panel itself.
inline constexpr int MascotFieldWidth = 613;
inline constexpr int MascotFieldHeight = 442;
inline constexpr int MascotPanelSize = 36;

// The draw behind the rare frames: the list 1 .. 50 shuffled by the shared
// generator seeded from the clock; its first element.
int MascotRareDraw(RandomGenerator& generator, Clock& clock);

// One mascot tick (once a second). Returns the frame to show now
// (`mascotFrame` as it stood), chooses the frame of the next tick from the
// phase `mascotTick` mod 6 and advances `mascotTick`, wrapping at 400.
int MascotTick(AppState& state, Clock& clock);

struct MascotPosition {
  int left = 0;
  int top = 0;
  bool operator==(const MascotPosition&) const = default;
};

// Where the mascot jumps when the pointer touches it, from two successive
// non-negative random numbers. Positions near the bottom and right edges are
// clamped so the panel always stays whole inside the field.
MascotPosition MascotJump(std::uint32_t r1, std::uint32_t r2);

}  // namespace kumoza
