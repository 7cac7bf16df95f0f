/*
 * Keeps a balance of unspent wall time: take() pays it out in whole periods, and untilNextFrame()
 * reads what the remainder still lacks.
 */
#include "platform/engine/frame_pacer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/time.h"

namespace vt {

int FramePacer::take(double elapsedSeconds) {
  if (!started_) {
    started_ = true;
    owed_ = period_;
  } else {
    owed_ += std::max(0.0, elapsedSeconds);
  }
  int due = static_cast<int>(std::floor((owed_ + kTimeEpsilon) / period_));
  if (due > mostPerDraw_) {
    due = mostPerDraw_;
    // With period 0.5, a limit of 3 and 2.6 owed, 5 due become 3 and nothing stays owed.
    owed_ = due * period_;
  }
  owed_ -= due * period_;
  return due;
}

double FramePacer::untilNextFrame() const { return std::max(0.0, period_ - owed_); }

}  // namespace vt
