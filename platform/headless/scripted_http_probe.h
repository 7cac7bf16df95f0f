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
  // A recorded window's probe: each request waits for the recording's
  // "answer" line, which says what the real one answered and on which frame.
  bool answersFromScript = false;
  // Answers the oldest request still waiting; one that arrives before its
  // request (asked and answered within one frame) waits for it.
  void answer(bool ok);

  struct Request {
    std::string url;
    bool ok = false;
    float timeoutSeconds = 0.0f;  // as asked
  };
  std::vector<Request> requests;  // every probe, with the answer it got

 private:
  struct Waiting {
    size_t request;
    std::function<void(bool ok)> done;
  };
  Post post_;
  std::vector<Waiting> waiting_;
  std::vector<bool> early_;
};

}  // namespace vt
