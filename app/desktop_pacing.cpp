#include "app/desktop_pacing.h"

#include <algorithm>
#include <thread>

namespace vt {

DesktopPacing::DesktopPacing(std::optional<long> frameLimit) : limit_(frameLimit) {}

std::optional<DesktopPacing::Batch> DesktopPacing::next(long framesRun) {
  const auto now = Clock::now();
  int due = pacer_.take(std::chrono::duration<double>(now - last_).count());
  last_ = now;
  if (due == 0) {
    std::this_thread::sleep_for(std::chrono::duration<double>(pacer_.untilNextFrame()));
    return std::nullopt;
  }
  if (limit_) due = static_cast<int>(std::min<long>(due, *limit_ - framesRun));
  return Batch{due, now};
}

}  // namespace vt
