#pragma once

#include <sys/types.h>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
class XdgLinkOpener final : public LinkOpener {
 public:
  // `program` is looked up on PATH; tests give one of their own.
  XdgLinkOpener(std::string storeWebAddress, DebugLog& log, std::string program = "xdg-open");
  ~XdgLinkOpener() override;
  void open(const std::string& url) override;

 private:
  void reapFinished();

  std::string storeWebAddress_;
  DebugLog& log_;
  std::string program_;
  std::vector<pid_t> children_;  // openers not yet reaped; they usually exit at once
};

}  // namespace vt
