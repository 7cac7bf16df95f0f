#pragma once

namespace vt {

// How many game frames of a fixed length real time asks for. The game's rules
// count frames, so a window that draws slowly runs several game frames per
// drawn frame rather than riding in slow motion; past `mostPerDraw` the time
// owed is let go, so a stall (a dragged window, a debugger) does not make
// every later draw run a burst of catching up.
class FramePacer {
 public:
  FramePacer(double period, int mostPerDraw) : period_(period), mostPerDraw_(mostPerDraw) {}

  // Adds the wall time since the last call and takes the game frames due now:
  // at most mostPerDraw. The first call always owes one frame.
  int take(double elapsedSeconds);
  // Wall time until the next frame is due, 0 when one is due already.
  double untilNextFrame() const;

  double period() const { return period_; }

 private:
  double period_;
  int mostPerDraw_;
  double owed_ = 0.0;
  bool started_ = false;
};

}  // namespace vt
