#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <mutex>
#include <thread>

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
  struct Worker {
    std::thread thread;
    std::atomic<bool> finished{false};
  };
  void joinFinished();

  Post post_;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::list<Worker> workers_;  // a list: a worker's address stays put while its thread runs
};

}  // namespace vt
