#pragma once

#include <string>

namespace vt {

// The system's link opener: store pages and web links open outside the game.
// Fire and forget: the game never learns whether a link opened.
class LinkOpener {
 public:
  virtual ~LinkOpener() = default;
  virtual void open(const std::string& url) = 0;
};

}  // namespace vt
