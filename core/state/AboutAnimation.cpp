/*
 * Turns window events into the state the window shows: a modifier key sets a flag, the next press
 * on the surface spends it, and a right click with a flag set opens the panel on the loop or the
 * still picture.
 */
#include "core/state/AboutAnimation.h"

namespace kumoza {

void AboutAnimation::KeyPressed(bool altHeld, bool ctrlHeld) {
  if (altHeld) aboutAltFlag = 1;
  if (ctrlHeld) aboutCtrlFlag = 1;
}

void AboutAnimation::SurfacePressed(bool rightButton) {
  if (rightButton && aboutAltFlag == 1) {
    running = true;
    width = WideWidth;
    panelShown = true;
    speedButtonsShown = true;
  }
  // With both flags set the still picture wins: it comes second.
  if (rightButton && aboutCtrlFlag == 1) {
    running = false;
    width = WideWidth;
    panelShown = true;
    speedButtonsShown = false;
    picture = StillFrame;
  }
  // A left click clears the flags too.
  aboutAltFlag = 0;
  aboutCtrlFlag = 0;
}

void AboutAnimation::Tick() {
  picture = aboutFrame;
  aboutFrame += 1;
  if (aboutFrame >= LoopFrameCount) aboutFrame = 0;
}

void AboutAnimation::Faster() {
  interval -= IntervalStep;
  // At 5 a further step gives 0, below the minimum, so the interval jumps to 200.
  if (interval < MinInterval) interval = MaxInterval;
}

void AboutAnimation::Slower() {
  interval += IntervalStep;
  if (interval > MaxInterval) interval = MinInterval;
}

void AboutAnimation::Back() {
  panelShown = false;
  width = NarrowWidth;
  interval = DefaultInterval;
  running = false;
  picture = NoPicture;
}

void AboutAnimation::Hidden() {
  picture = NoPicture;
  running = false;
  panelShown = false;
  height = FixedHeight;
  width = NarrowWidth;
}

}  // namespace kumoza
