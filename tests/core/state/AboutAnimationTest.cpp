/*
 * Drives AboutAnimation through key presses, mouse clicks, timer ticks and button calls, then
 * checks its public fields directly, with no window or real timer. Key presses set flags that the
 * next right click reads to open the panel, either running or with a still picture. Ticks then
 * advance the frame, while the speed buttons change the interval. The tests also pin down what
 * survives closing: the loop position does, and the interval does unless Back was called.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/state/AboutAnimation.h"

namespace kumoza {
namespace {

enum class Step { Alt, Ctrl, AltCtrl, PlainKey, Left, Right };

// The first KeyPressed argument stands for Alt and the second for Ctrl; SurfacePressed takes true
// for the right button.
void Apply(AboutAnimation& about, Step step) {
  switch (step) {
    case Step::Alt: about.KeyPressed(true, false); break;
    case Step::Ctrl: about.KeyPressed(false, true); break;
    case Step::AltCtrl: about.KeyPressed(true, true); break;
    case Step::PlainKey: about.KeyPressed(false, false); break;
    case Step::Left: about.SurfacePressed(false); break;
    case Step::Right: about.SurfacePressed(true); break;
  }
}

TEST(AboutAnimation, KeysAndRightClickDecideWhatShows) {
  enum class Shows { Nothing, Running, Still };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Shows shows;
  };
  // Ctrl wins over Alt, whether pressed together or later. A right click with no flag set leaves
  // the panel as it was, so the last case still runs after its second click.
  const Case cases[] = {
      {"right click alone", {Step::Right}, Shows::Nothing},
      {"plain key, right click", {Step::PlainKey, Step::Right}, Shows::Nothing},
      {"Alt, right click", {Step::Alt, Step::Right}, Shows::Running},
      {"Alt, left click clears, right click", {Step::Alt, Step::Left, Step::Right}, Shows::Nothing},
      {"Alt, plain key keeps the flag", {Step::Alt, Step::PlainKey, Step::Right}, Shows::Running},
      {"Ctrl, right click", {Step::Ctrl, Step::Right}, Shows::Still},
      {"Alt and Ctrl together", {Step::AltCtrl, Step::Right}, Shows::Still},
      {"Alt then Ctrl", {Step::Alt, Step::Ctrl, Step::Right}, Shows::Still},
      {"running, then Ctrl", {Step::Alt, Step::Right, Step::Ctrl, Step::Right}, Shows::Still},
      {"still, then Alt", {Step::Ctrl, Step::Right, Step::Alt, Step::Right}, Shows::Running},
      {"a right click uses the flags up", {Step::Alt, Step::Right, Step::Right}, Shows::Running},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AboutAnimation about;
    for (Step step : c.steps) Apply(about, step);
    // Holds for every row because each ends in a right click, which clears both flags even when
    // nothing opens.
    EXPECT_EQ(about.aboutAltFlag, 0);
    EXPECT_EQ(about.aboutCtrlFlag, 0);
    switch (c.shows) {
      case Shows::Nothing:
        EXPECT_FALSE(about.panelShown);
        EXPECT_FALSE(about.running);
        EXPECT_EQ(about.width, 280);
        break;
      case Shows::Running:
        EXPECT_TRUE(about.panelShown);
        EXPECT_TRUE(about.running);
        EXPECT_TRUE(about.speedButtonsShown);
        EXPECT_EQ(about.width, 378);
        break;
      case Shows::Still:
        EXPECT_TRUE(about.panelShown);
        EXPECT_FALSE(about.running);
        EXPECT_FALSE(about.speedButtonsShown);
        EXPECT_EQ(about.picture, AboutAnimation::StillFrame);
        EXPECT_EQ(about.width, 378);
        break;
    }
    // Opening the panel widens the window from 280 to 378 but leaves its height alone.
    EXPECT_EQ(about.height, 176);
  }
}

TEST(AboutAnimation, SpeedButtonsWrapBetweenFiveAndTwoHundred) {
  AboutAnimation about;
  // The interval starts at 100 and each press takes off 5, so 19 presses give 100 - 95 = 5, the
  // lower end.
  for (int i = 0; i < 19; ++i) about.Faster();
  EXPECT_EQ(about.interval, 5);
  about.Faster();
  EXPECT_EQ(about.interval, 200);
  about.Slower();
  EXPECT_EQ(about.interval, 5);
  about.Slower();
  EXPECT_EQ(about.interval, 10);
}

TEST(AboutAnimation, BackResetsTheSpeedButHidingKeepsIt) {
  AboutAnimation about;
  Apply(about, Step::Alt);
  Apply(about, Step::Right);
  about.Faster();
  // Puts a frame up, so that the NoPicture check below shows that Hidden clears it.
  about.Tick();
  about.Hidden();
  EXPECT_EQ(about.interval, 95);
  EXPECT_FALSE(about.running);
  EXPECT_FALSE(about.panelShown);
  EXPECT_EQ(about.width, 280);
  EXPECT_EQ(about.picture, AboutAnimation::NoPicture);

  Apply(about, Step::Alt);
  Apply(about, Step::Right);
  // Goes from the kept 95 to 90, so the 100 below can only come from Back.
  about.Faster();
  about.Back();
  about.Hidden();  // closing the window hides it as well
  EXPECT_EQ(about.interval, 100);
  EXPECT_FALSE(about.running);
  EXPECT_FALSE(about.panelShown);
  EXPECT_EQ(about.width, 280);
}

TEST(AboutAnimation, LoopsOverSixteenFramesAndResumesWhereItStopped) {
  AboutAnimation about;
  Apply(about, Step::Alt);
  Apply(about, Step::Right);
  EXPECT_EQ(about.picture, AboutAnimation::NoPicture);  // cleared until the first tick
  for (int i = 0; i < 5; ++i) about.Tick();
  EXPECT_EQ(about.picture, 4);
  about.Back();
  about.Hidden();

  Apply(about, Step::Alt);
  Apply(about, Step::Right);
  about.Tick();
  EXPECT_EQ(about.picture, 5);
  // Frames 6 to 15, the last of the loop.
  for (int i = 0; i < 10; ++i) about.Tick();
  EXPECT_EQ(about.picture, 15);
  about.Tick();
  EXPECT_EQ(about.picture, 0);  // frame 16 is the still picture, never part of the loop

  // Showing the still picture does not move the loop on.
  Apply(about, Step::Ctrl);
  Apply(about, Step::Right);
  Apply(about, Step::Alt);
  Apply(about, Step::Right);
  about.Tick();
  EXPECT_EQ(about.picture, 1);
}

}  // namespace
}  // namespace kumoza
