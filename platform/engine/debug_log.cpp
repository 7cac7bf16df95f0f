/*
 * Keeps a bounded history of log lines and passes each new one to the sink, if set.
 */
#include "platform/engine/debug_log.h"

#include <algorithm>

namespace vt {

namespace {
constexpr size_t kKeptLines = 4096;
}

void DebugLog::write(std::string_view line) {
  // At 4096 lines the oldest 2048 go at once, so the costly shift to the front happens rarely.
  if (lines_.size() >= kKeptLines) lines_.erase(lines_.begin(), lines_.begin() + kKeptLines / 2);
  lines_.emplace_back(line);
  if (sink_) sink_(line);
}

void DebugLog::setSink(std::function<void(std::string_view)> sink) {
  sink_ = std::move(sink);
  if (sink_) {
    for (const std::string& line : lines_) sink_(line);
  }
}

bool DebugLog::contains(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace vt
