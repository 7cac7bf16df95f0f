#pragma once

#include <string>
#include <vector>

#include "platform/services/analytics.h"

namespace vt {

// Keeps every event name sent, in order, for the dump and tests.
class RecordingAnalytics final : public Analytics {
 public:
  void logEvent(const std::string& name) override { events.push_back(name); }
  std::vector<std::string> events;
};

}  // namespace vt
