#pragma once

#include <atomic>
#include <thread>

namespace vt::test {

// A server on 127.0.0.1 at a free port, for tests of network code that must
// never leave the machine. It answers every request in one way.
class LoopbackServer {
 public:
  enum class Mode {
    Ok,         // 200 with a short body
    NotFound,   // 404
    Silent,     // takes the connection and never answers: a black hole
    CutHeader,  // 200, then the connection closes inside the header
    CutBody,    // 200 with a length the body never reaches
  };
  explicit LoopbackServer(Mode mode);
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  int requests() const { return requests_; }

 private:
  void serve();

  Mode mode_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> requests_{0};
  std::thread thread_;
};

// A loopback port nothing listens on: connecting to it is refused.
int closedLoopbackPort();

}  // namespace vt::test
