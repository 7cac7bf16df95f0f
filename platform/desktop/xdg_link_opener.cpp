#include "platform/desktop/xdg_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/debug_log.h"

extern char** environ;

namespace vt {

XdgLinkOpener::XdgLinkOpener(std::string storeWebAddress, DebugLog& log, std::string program)
    : storeWebAddress_(std::move(storeWebAddress)), log_(log), program_(std::move(program)) {}

XdgLinkOpener::~XdgLinkOpener() { reapFinished(); }

void XdgLinkOpener::open(const std::string& url) {
  reapFinished();
  const std::optional<std::string> link = webFormOfLink(url, storeWebAddress_);
  if (!link) {
    log_.write("link opener: cannot open \"" + url + "\" on this desktop");
    return;
  }
  std::string program = program_;
  std::string argument = *link;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) {
    log_.write("link opener: cannot run " + program_ + ": " + std::strerror(error));
    return;
  }
  children_.push_back(pid);
}

void XdgLinkOpener::reapFinished() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

}  // namespace vt
