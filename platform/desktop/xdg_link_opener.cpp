#include "platform/desktop/xdg_link_opener.h"

#include <algorithm>

#include "platform/desktop/helper_process.h"
#include "platform/engine/debug_log.h"

namespace vt {

XdgLinkOpener::XdgLinkOpener(std::string storeWebAddress, DebugLog& log, Post post, std::string program,
                             std::chrono::milliseconds limit)
    : storeWebAddress_(std::move(storeWebAddress)),
      log_(log),
      post_(std::move(post)),
      program_(std::move(program)),
      limit_(limit) {}

XdgLinkOpener::~XdgLinkOpener() {
  stopping_ = true;
  std::lock_guard lock(mutex_);
  for (Worker& w : workers_) w.thread.join();
}

void XdgLinkOpener::open(const std::string& url) {
  joinFinished();
  const std::optional<std::string> link = webFormOfLink(url, storeWebAddress_);
  if (!link) {
    log_.write("link opener: cannot open \"" + url + "\" on this desktop");
    return;
  }
  std::lock_guard lock(mutex_);
  Worker& worker = workers_.emplace_back();
  worker.thread = std::thread([this, argv = std::vector<std::string>{program_, *link}, &worker] {
    HelperLimits limits;
    limits.time = limit_;
    limits.killGroup = false;
    limits.stop = &stopping_;
    const HelperRun run = runHelper(argv, limits);
    const bool fine = run.end == HelperRun::End::Exited || run.end == HelperRun::End::Abandoned;
    if (!fine && !stopping_) {
      const std::string what = run.end == HelperRun::End::NotStarted ? "cannot run " + argv[0] + ": " + run.error
                                                                     : argv[0] + " " + describe(run, limit_);
      post_([&log = log_, line = "link opener: " + what] { log.write(line); });
    }
    worker.finished = true;
  });
}

void XdgLinkOpener::joinFinished() {
  std::lock_guard lock(mutex_);
  for (auto it = workers_.begin(); it != workers_.end();) {
    if (it->finished) {
      it->thread.join();
      it = workers_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace vt
