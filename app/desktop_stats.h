#pragma once

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <vector>

namespace vt {

class GlRenderer;
struct RenderStats;

// Drawn and game frames over the last second, for the debug overlay.
struct LoopRates {
  double drawnPerSecond = 0.0;
  double gamePerSecond = 0.0;
  double gamePerDrawn = 0.0;
};

// Counts drawn and game frames and turns them into rates once a second has
// gone by; the rates read the last whole second's until then.
class RateMeter {
 public:
  using Clock = std::chrono::steady_clock;
  void add(int gameFrames, Clock::time_point now);
  const LoopRates& rates() const { return rates_; }

 private:
  Clock::time_point since_ = Clock::now();
  long drawn_ = 0, game_ = 0;
  LoopRates rates_;
};

// What the window's loop measures of itself: the rates and the last loop time
// the debug overlay shows, and the totals --stats prints at the end.
class DesktopStats {
 public:
  using Clock = std::chrono::steady_clock;
  // Each loop's time is kept for the median and p99 of the report only when
  // one is asked for: a long play would otherwise grow the list unbounded.
  explicit DesktopStats(bool keepLoopTimes) : keepLoopTimes_(keepLoopTimes) {}

  // A game frame was drawn, with the renderer's figures for it.
  void drawn(const RenderStats& figures);
  // A batch of `gameFrames` game frames, begun at `began`, reached the screen.
  void shown(int gameFrames, Clock::time_point began);

  // Game frames, draw and swap of the last batch, before pacing.
  double lastLoopMilliseconds() const { return lastLoopMs_; }
  const LoopRates& rates() const { return meter_.rates(); }

  // The report of a whole run; nothing when no frame was drawn.
  void print(std::ostream& out, long gameFrames, double wallSeconds, const GlRenderer& renderer);

 private:
  bool keepLoopTimes_;
  RateMeter meter_;
  double lastLoopMs_ = 0.0;
  double firstShownMs_ = 0.0;  // since the start of the program; 0 until a frame is shown
  long framesDrawn_ = 0;
  double renderCpuTotal_ = 0.0;
  long drawCallsTotal_ = 0;
  int64_t trianglesTotal_ = 0;
  std::vector<double> loopMs_;
};

}  // namespace vt
