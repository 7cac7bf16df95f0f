/*
 * Turns a link into its web form and runs the opener program on it from a worker thread, so that
 * open returns without waiting for the program. The job reads this object's members while it runs,
 * so the destructor has to join it before they go.
 */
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
  // Raised before the join: each run watches this flag through limits.stop, and joining first
  // could wait out a helper's whole time limit.
  stopping_ = true;
  workers_.joinAll();
}

void XdgLinkOpener::open(const std::string& url) {
  const std::optional<std::string> link = webFormOfLink(url, storeWebAddress_);
  if (!link) {
    log_.write("link opener: cannot open \"" + url + "\" on this desktop");
    return;
  }
  workers_.start([this, argv = std::vector<std::string>{program_, *link}] {
    HelperLimits limits;
    limits.time = limit_;
    limits.killGroup = false;
    limits.stop = &stopping_;
    const HelperRun run = runHelper(argv, limits);
    const bool fine = run.end == HelperRun::End::Exited || run.end == HelperRun::End::Abandoned;
    if (!fine && !stopping_) {
      const std::string what = run.end == HelperRun::End::NotStarted ? "cannot run " + argv[0] + ": " + run.error
                                                                     : argv[0] + " " + describe(run, limit_);
      // Captures the log and the finished line, not `this`: the posted work may run after the
      // opener is gone.
      post_([&log = log_, line = "link opener: " + what] { log.write(line); });
    }
  });
}

}  // namespace vt
