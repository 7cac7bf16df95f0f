#include "platform/services/web_link.h"

#include <algorithm>

namespace vt {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

}  // namespace

std::optional<std::string> webFormOfLink(std::string_view url, std::string_view storeWebAddress) {
  if (url.empty() ||
      std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
    return std::nullopt;
  }
  if (startsWith(url, "http://") || startsWith(url, "https://")) return std::string(url);
  // Off the phone there is no store app: its web site shows the same page.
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

}  // namespace vt
