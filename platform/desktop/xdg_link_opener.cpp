#include "platform/desktop/xdg_link_opener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/debug_log.h"

extern char** environ;

namespace vt {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<std::string> desktopFormOfLink(std::string_view url, std::string_view storeWebAddress) {
  if (url.empty() ||
      std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
    return std::nullopt;
  }
  if (startsWith(url, "http://") || startsWith(url, "https://")) return std::string(url);
  // No desktop has the store's app: its web site shows the same page.
  struct StorePage {
    std::string_view market;
    std::string_view web;
  };
  static constexpr StorePage kPages[] = {
      {"market://details?", "/store/apps/details?"},
      {"market://search?", "/store/search?"},
  };
  for (const StorePage& page : kPages) {
    if (startsWith(url, page.market) && !storeWebAddress.empty()) {
      return std::string(storeWebAddress) + std::string(page.web) + std::string(url.substr(page.market.size()));
    }
  }
  return std::nullopt;
}

XdgLinkOpener::XdgLinkOpener(std::string storeWebAddress, DebugLog& log, std::string program)
    : storeWebAddress_(std::move(storeWebAddress)), log_(log), program_(std::move(program)) {}

XdgLinkOpener::~XdgLinkOpener() { reapFinished(); }

void XdgLinkOpener::open(const std::string& url) {
  reapFinished();
  const std::optional<std::string> link = desktopFormOfLink(url, storeWebAddress_);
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
