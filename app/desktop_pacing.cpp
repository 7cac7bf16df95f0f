/*
 * Turns elapsed wall time into batches of fixed-length game frames: the loop calls next(), which
 * asks take() for what is owed and sleeps when nothing is.
 */
#include "app/desktop_pacing.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace vt {

DesktopPacing::DesktopPacing(std::optional<long> frameLimit, Clock::time_point start)
    : limit_(frameLimit), startedAt_(start), last_(start) {}

void DesktopPacing::setSpeed(double speed) {
  if (speed == speed_ || speed <= 0.0) return;
  speed_ = speed;
  // At 4x the pacer's period is 1/240 s and its cap 32 frames; below 1x the cap stays 8.
  pacer_ = FramePacer(kFramePeriod / speed, static_cast<int>(std::ceil(kMostFramesPerDraw * std::max(1.0, speed))));
}

std::optional<DesktopPacing::Batch> DesktopPacing::take(Clock::time_point now, long framesRun) {
  const double elapsed = std::chrono::duration<double>(now - last_).count();
  // Moved on even while paused, so a resumed replay does not rush through the pause.
  last_ = now;
  if (paused_) return std::nullopt;
  int due = pacer_.take(elapsed);
  if (due == 0) return std::nullopt;
  // With a limit of 100 and 98 frames run, 5 due become 2.
  if (limit_) due = static_cast<int>(std::min<long>(due, *limit_ - framesRun));
  return Batch{due, now};
}

std::optional<DesktopPacing::Batch> DesktopPacing::next(long framesRun) {
  std::optional<Batch> batch = take(Clock::now(), framesRun);
  if (!batch) {
    std::this_thread::sleep_for(std::chrono::duration<double>(paused_ ? kFramePeriod : pacer_.untilNextFrame()));
  }
  return batch;
}

}  // namespace vt
