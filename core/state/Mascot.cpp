/*
 * Steps the mascot's animation one frame per tick and works out where it jumps. A tick hands back
 * the frame stored by the tick before and then stores the next one, so a choice shows one call
 * late. Phases 2 and 5 also reseed and advance the generator held in the state.
 */
#include "core/state/Mascot.h"

#include <array>
#include <numeric>

namespace kumoza {

int MascotRareDraw(RandomGenerator& generator, Clock& clock) {
  std::array<std::int32_t, 50> numbers;
  std::iota(numbers.begin(), numbers.end(), 1);
  SeedFromClock(generator, clock);
  ShuffleRange(generator, numbers);
  return numbers[0];
}

int MascotTick(AppState& state, Clock& clock) {
  const int shown = state.mascotFrame;

  switch (state.mascotTick % 6) {
    case 1:
      state.mascotFrame = 1;
      break;
    case 2:
      state.mascotFrame = MascotRareDraw(state.random, clock) == 41 ? 3 : 0;
      break;
    case 4:
      state.mascotFrame = 2;
      break;
    case 5:
      // Of the numbers 1 to 50, 15, 30 and 45 pass, against the single 41 in phase 2.
      state.mascotFrame = MascotRareDraw(state.random, clock) % 15 == 0 ? 4 : 0;
      break;
    default:  // phases 0 and 3
      state.mascotFrame = 0;
      break;
  }

  state.mascotTick += 1;
  if (state.mascotTick >= MascotTickWrap) state.mascotTick = 0;
  return shown;
}

MascotPosition MascotJump(std::uint32_t r1, std::uint32_t r2) {
  const std::uint32_t rangeY = MascotFieldHeight * 100 / MascotPanelSize;  // 1227
  const std::uint32_t rangeX = MascotFieldWidth * 100 / MascotPanelSize;   // 1702

  MascotPosition position;
  // With r1 = 1226, 36 * 1226 / 100 gives 441, which the clamp below pulls back to 442 - 36 = 406.
  position.top = static_cast<int>(MascotPanelSize * (rangeY == 0 ? 0 : r1 % rangeY) / 100);
  position.left = static_cast<int>(MascotPanelSize * (rangeX == 0 ? 0 : r2 % rangeX) / 100);

  if (position.top + MascotPanelSize > MascotFieldHeight) position.top = MascotFieldHeight - MascotPanelSize;
  if (position.left + MascotPanelSize > MascotFieldWidth) position.left = MascotFieldWidth - MascotPanelSize;
  return position;
}

}  // namespace kumoza
