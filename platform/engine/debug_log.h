#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// The platform's debug log. Lines are kept (the last few thousand) so tests
// and the debug overlay can read them, and handed to the backend's sink.
class DebugLog {
 public:
  void write(std::string_view line);
  // The lines kept so far reach a new sink at once: what was said before the
  // backend set one (a preference file found unreadable) is not lost.
  void setSink(std::function<void(std::string_view)> sink);
  const std::vector<std::string>& lines() const { return lines_; }
  bool contains(std::string_view part) const;

 private:
  std::vector<std::string> lines_;
  std::function<void(std::string_view)> sink_;
};

}  // namespace vt
