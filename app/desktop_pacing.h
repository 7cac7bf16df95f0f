#pragma once

#include <chrono>
#include <optional>

#include "platform/engine/frame_pacer.h"

namespace vt {

// Game frames for the wall clock in the window. Each game frame is 1/60 s
// of game time, as in a headless run, since the game's rules count frames and
// were tuned for 60; a batch is as many as real time owes since the last, at
// most 8 before a draw, so down to 7.5 drawn frames a second the ride keeps
// real time and below that it slows rather than spend every draw catching up.
class DesktopPacing {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr double kFramePeriod = 1.0 / 60.0;
  static constexpr int kMostFramesPerDraw = 8;

  struct Batch {
    int frames = 0;
    Clock::time_point began;  // when it was taken, for the loop's time
  };

  // A limit (--frames) caps the batches so that no more game frames run in all.
  explicit DesktopPacing(std::optional<long> frameLimit);

  // The game frames due now, after `framesRun` in all (none once the limit
  // is reached). Nothing when real time owes no frame yet, after sleeping
  // until it will.
  std::optional<Batch> next(long framesRun);
  Clock::time_point startedAt() const { return startedAt_; }

 private:
  FramePacer pacer_{kFramePeriod, kMostFramesPerDraw};
  std::optional<long> limit_;
  Clock::time_point startedAt_ = Clock::now();
  Clock::time_point last_ = startedAt_;
};

}  // namespace vt
