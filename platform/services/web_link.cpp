#include "platform/services/web_link.h"

#include <algorithm>

namespace vt {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A store query as a web address's query: the characters a query may hold
// stay (its '=' and '&' keep their meaning), an existing %XX stays, every
// other byte becomes %XX: blanks, '+' (a blank in a form's query), '#',
// control characters and each byte of a character outside ASCII.
std::string encodeQuery(std::string_view query) {
  static constexpr std::string_view kKept = "-._~!$&'()*,;=:@/?";
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(query.size());
  for (size_t i = 0; i < query.size(); ++i) {
    const char c = query[i];
    const bool alnum = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    const bool escaped = c == '%' && i + 2 < query.size() && isHex(query[i + 1]) && isHex(query[i + 2]);
    if (alnum || kKept.find(c) != std::string_view::npos || escaped) {
      out += c;
    } else {
      const auto byte = static_cast<unsigned char>(c);
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 0xf];
    }
  }
  return out;
}

}  // namespace

std::optional<std::string> webFormOfLink(std::string_view url, std::string_view storeWebAddress) {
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
      return std::string(storeWebAddress) + std::string(page.web) + encodeQuery(url.substr(page.market.size()));
    }
  }
  if (url.empty() ||
      std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; })) {
    return std::nullopt;
  }
  if (startsWith(url, "http://") || startsWith(url, "https://")) return std::string(url);
  return std::nullopt;
}

}  // namespace vt
