#pragma once

#include <atomic>
#include <functional>

#include "platform/desktop/worker_threads.h"
#include "platform/services/http_probe.h"

namespace vt {

// The probe on libcurl: each request runs on a worker thread of its own and
// hands its result to the frame loop through `post` (the engine's queue,
// drained at step 5), so a slow or silent server never holds up a frame.
class CurlHttpProbe final : public HttpProbe {
 public:
  using Post = std::function<void(std::function<void()>)>;
  explicit CurlHttpProbe(Post post);
  // Aborts the requests still running and waits for their threads; their
  // results are dropped, the game is going.
  ~CurlHttpProbe() override;
  void probe(const std::string& url, float timeoutSeconds, std::function<void(bool ok)> done) override;

 private:
  Post post_;
  std::atomic<bool> stopping_{false};
  WorkerThreads workers_;
};

}  // namespace vt
