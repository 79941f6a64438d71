#pragma once

namespace kumoza {

// The about window's hidden animation: which parts show, the timer and its
// speed, and the picture. The window is a view of this; it calls one of the
// event functions and then shows the result.
struct AboutAnimation {
  static constexpr int LoopFrameCount = 16;  // frames 0 .. 15 loop
  static constexpr int StillFrame = 16;
  static constexpr int NoPicture = -1;       // a cleared picture
  static constexpr int DefaultInterval = 100;
  static constexpr int IntervalStep = 5;
  static constexpr int MinInterval = 5;
  static constexpr int MaxInterval = 200;
  static constexpr int NarrowWidth = 280;
  static constexpr int WideWidth = 378;
  static constexpr int FixedHeight = 176;

  int aboutAltFlag = 0;
  int aboutCtrlFlag = 0;
  int aboutFrame = 0;  // never reset: a new showing goes on where the last one stopped

  int interval = DefaultInterval;  // ms
  bool running = false;            // the animation timer
  bool panelShown = false;
  bool speedButtonsShown = true;   // inside the panel
  int picture = NoPicture;         // the frame the picture shows
  int width = NarrowWidth;
  int height = FixedHeight;

  // A key press anywhere in the window, with the modifiers held at the time
  // (pressing Alt or Ctrl alone counts as holding it).
  void KeyPressed(bool altHeld, bool ctrlHeld);
  // A mouse button pressed on the window's own surface, not on a control.
  void SurfacePressed(bool rightButton);
  // One tick of the animation timer.
  void Tick();
  // "速く" and "遅く": 5 ms shorter or longer, wrapping round between 5 and 200.
  void Faster();
  void Slower();
  // "戻る": everything back as created, the speed too; the window then closes.
  void Back();
  // The window was hidden, by "戻る" or any other way. The speed stays.
  void Hidden();
};

}  // namespace kumoza
