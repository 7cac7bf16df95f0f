#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vt {

// `text` as one line safe for a terminal: control characters (C0, DEL and
// C1) and bytes that are not UTF-8 are written as \n, \r, \t, \xNN or
// \u00NN, so a name from content or the environment can neither break the
// line nor steer the terminal. Everything else is kept as it is.
std::string escapeControls(std::string_view text);

// The platform's debug log. Lines are kept (the last few thousand) so tests
// and the debug overlay can read them, and handed to the backend's sink;
// each is kept and handed on with its control characters escaped.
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
