#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/desktop/worker_threads.h"
#include "platform/services/link_opener.h"
#include "platform/services/web_link.h"

namespace vt {

class DebugLog;

// The link a desktop opens for `url`: the one a browser would (webFormOfLink).
inline std::optional<std::string> desktopFormOfLink(std::string_view url, std::string_view storeWebAddress) {
  return webFormOfLink(url, storeWebAddress);
}

// Opens links with the desktop's opener (xdg-open), run with an argument
// vector and never through a shell, so nothing in a link is ever a command.
// Each opener is waited for on a worker thread of its own, at most `limit`:
// one still running then is stopped (only it: a browser it started lives
// on), and said in the log.
class XdgLinkOpener final : public LinkOpener {
 public:
  using Post = std::function<void(std::function<void()>)>;
  // `program` is looked up on PATH; tests give one of their own. `post`
  // hands the log lines of the workers to the frame loop.
  XdgLinkOpener(std::string storeWebAddress, DebugLog& log, Post post, std::string program = "xdg-open",
                std::chrono::milliseconds limit = std::chrono::seconds(30));
  // Stops waiting for the openers still running (they finish on their own).
  ~XdgLinkOpener() override;
  void open(const std::string& url) override;

 private:
  std::string storeWebAddress_;
  DebugLog& log_;
  Post post_;
  std::string program_;
  std::chrono::milliseconds limit_;
  std::atomic<bool> stopping_{false};
  WorkerThreads workers_;
};

}  // namespace vt
