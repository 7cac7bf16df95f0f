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
// A replay may play faster or slower: the frames stay the same, they only
// come sooner or later, and the most per draw grows with the speed, so 4x
// keeps its pace wherever 1x keeps its own. Paused, none come, and the time
// paused is owed nothing.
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
  explicit DesktopPacing(std::optional<long> frameLimit, Clock::time_point start = Clock::now());

  // The game frames due now, after `framesRun` in all (none once the limit
  // is reached). Nothing when real time owes no frame yet, after sleeping
  // until it will, or for a draw's time while paused.
  std::optional<Batch> next(long framesRun);
  // The same at a given moment, without sleeping.
  std::optional<Batch> take(Clock::time_point now, long framesRun);

  // Game frames per real one's time: 1 in play, 0.25 to 4 in a replay.
  void setSpeed(double speed);
  void setPaused(bool paused) { paused_ = paused; }
  Clock::time_point startedAt() const { return startedAt_; }

 private:
  FramePacer pacer_{kFramePeriod, kMostFramesPerDraw};
  double speed_ = 1.0;
  bool paused_ = false;
  std::optional<long> limit_;
  Clock::time_point startedAt_;
  Clock::time_point last_;
};

}  // namespace vt
