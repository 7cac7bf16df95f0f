#pragma once

#include <string>

namespace vt {

// The analytics service: records custom events by name. Fire and forget; a
// failed send is the service's concern and never the game's.
class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void logEvent(const std::string& name) = 0;
};

}  // namespace vt
