/*
 * Gathers the window loop's timings and turns them into live rates and a closing report. drawn()
 * adds up the renderer's figures for a frame, while shown() times the whole batch, feeds the rate
 * meter and, if asked, keeps the loop time. print() averages the totals over the frames drawn.
 */
#include "app/desktop_stats.h"

#include <algorithm>
#include <iomanip>
#include <ostream>

#include "app/desktop_render_scale.h"
#include "app/startup_clock.h"
#include "platform/sdl/gl_renderer.h"

namespace vt {

void RateMeter::add(int gameFrames, Clock::time_point now) {
  ++drawn_;
  game_ += gameFrames;
  const double span = std::chrono::duration<double>(now - since_).count();
  // Counts pile up until a full second has passed, and dividing by the real span keeps a late call
  // right: 60 drawn and 120 game frames in 1.5 s give 40 and 80 per second, and 2 game frames per
  // drawn one.
  if (span < 1.0) return;
  rates_ = {drawn_ / span, game_ / span, drawn_ > 0 ? static_cast<double>(game_) / drawn_ : 0.0};
  drawn_ = 0;
  game_ = 0;
  since_ = now;
}

void DesktopStats::drawn(const RenderStats& figures) {
  ++framesDrawn_;
  renderCpuTotal_ += figures.cpuMilliseconds;
  drawCallsTotal_ += figures.drawCalls;
  trianglesTotal_ += figures.triangles;
}

void DesktopStats::shown(int gameFrames, Clock::time_point began) {
  if (firstShownMs_ == 0.0) firstShownMs_ = millisecondsSinceStart();
  const auto end = Clock::now();
  meter_.add(gameFrames, end);
  lastLoopMs_ = std::chrono::duration<double, std::milli>(end - began).count();
  if (keepLoopTimes_) loopMs_.push_back(lastLoopMs_);
}

void DesktopStats::print(std::ostream& out, long gameFrames, double wallSeconds, const GlRenderer& renderer) {
  // Also keeps the divisions by framesDrawn_ below from dividing by zero.
  if (framesDrawn_ == 0) return;
  out << std::fixed << std::setprecision(2) << "frames drawn: " << framesDrawn_ << "\ngame frames: " << gameFrames
      << "\nwall seconds: " << wallSeconds << "\ndrawn frames per second: " << framesDrawn_ / wallSeconds
      << "\ngame frames per second: " << gameFrames / wallSeconds
      << "\ngame frames per drawn frame: " << static_cast<double>(gameFrames) / framesDrawn_
      << "\ndraw calls per frame: " << static_cast<double>(drawCallsTotal_) / framesDrawn_
      << "\ntriangles per frame: " << static_cast<double>(trianglesTotal_) / framesDrawn_
      << "\nrenderer cpu per frame: " << renderCpuTotal_ / framesDrawn_ << " ms\n"
      << renderScaleLine(renderer) << " at the end\n"
      << "start-up to the first frame shown: " << firstShownMs_ << " ms\n";
  // Sorts the kept times in place, so their order of arrival is lost. Of 200 times, the median is
  // the one at index 100 and the p99 the one at 198.
  std::sort(loopMs_.begin(), loopMs_.end());
  if (!loopMs_.empty()) {
    out << "loop time (game frames, draw and swap, before pacing): median " << loopMs_[loopMs_.size() / 2]
        << " ms, p99 " << loopMs_[std::min(loopMs_.size() - 1, loopMs_.size() * 99 / 100)] << " ms\n";
  }
}

}  // namespace vt
