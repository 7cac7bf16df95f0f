#pragma once

#include <functional>
#include <string>

namespace vt {

// One plain HTTP request whose only result is whether it completed without
// error: the game's way of asking "are we online".
class HttpProbe {
 public:
  virtual ~HttpProbe() = default;
  // Sends the request and returns at once. `done` runs later on the frame
  // loop (step 5 of a frame), never inside probe(); a request that has not
  // answered within `timeoutSeconds` counts as failed. A caller that may be
  // gone by then guards its own lifetime in `done`.
  virtual void probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) = 0;
};

}  // namespace vt
