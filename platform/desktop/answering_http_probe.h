#pragma once

#include <functional>
#include <string>

#include "platform/services/http_probe.h"

namespace vt {

// A probe that sends nothing and gives one answer to every request, through
// the frame loop's queue as a real probe's comes: for a desktop with no
// check address, where the game has nothing to ask.
class AnsweringHttpProbe final : public HttpProbe {
 public:
  using Post = std::function<void(std::function<void()>)>;
  AnsweringHttpProbe(Post post, bool online) : post_(std::move(post)), online_(online) {}
  void probe(const std::string&, float, std::function<void(bool ok)> done) override {
    post_([done = std::move(done), ok = online_] { done(ok); });
  }

 private:
  Post post_;
  bool online_;
};

}  // namespace vt
