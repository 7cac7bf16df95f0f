#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/services/http_probe.h"

namespace vt {

// Answers as the script says, offline until told otherwise, so a run gives
// the same answers on every machine. The answer comes through the frame
// loop's queue, as a real probe's does.
class ScriptedHttpProbe final : public HttpProbe {
 public:
  using Post = std::function<void(std::function<void()>)>;
  explicit ScriptedHttpProbe(Post post) : post_(std::move(post)) {}
  void probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) override;

  bool online = false;
  struct Request {
    std::string url;
    bool ok = false;
    float timeoutSeconds = 0.0f;  // as asked
  };
  std::vector<Request> requests;  // every probe, with the answer it got

 private:
  Post post_;
};

}  // namespace vt
