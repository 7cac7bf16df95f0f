/*
 * Checks whole strings against fixed forms by moving an index forward; span counts how many
 * characters from a position pass a test. The character classes are plain ASCII ranges, so the
 * locale plays no part.
 */
#include "scenes/text_forms.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <string>

namespace vt {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
// What the old pattern's \s was: space, tab, line breaks, vertical tab, form feed.
bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

template <typename Pred>
std::size_t span(std::string_view s, std::size_t at, Pred pred) {
  std::size_t end = at;
  while (end < s.size() && pred(s[end])) ++end;
  return end - at;
}

}  // namespace

bool isDottedIdentifier(std::string_view s) {
  std::size_t words = 0;
  std::size_t at = 0;
  for (;;) {
    // Refuses an empty text, a leading or doubled dot, and a trailing one, since the index then
    // stands at the end.
    if (at >= s.size() || !isLetter(s[at])) return false;
    at += 1 + span(s, at + 1, [](char c) { return isLetter(c) || isDigit(c) || c == '_'; });
    ++words;
    if (at == s.size()) return words >= 2;
    if (s[at] != '.') return false;
    ++at;
  }
}

bool isWebAddress(std::string_view s, bool httpsOnly) {
  std::size_t at = 0;
  if (s.starts_with("https://")) {
    at = 8;
  } else if (!httpsOnly && s.starts_with("http://")) {
    at = 7;
  } else {
    return false;
  }
  const auto label = [](char c) { return isLetter(c) || isDigit(c) || c == '-'; };
  if (at < s.size() && s[at] == '[') {
    const std::size_t close = s.find(']', at);
    if (close == std::string_view::npos || close - at - 1 > INET6_ADDRSTRLEN) return false;
    // inet_pton needs a terminated string, which a view does not promise; the length is limited
    // before this copy.
    const std::string literal(s.substr(at + 1, close - at - 1));
    in6_addr address{};
    if (::inet_pton(AF_INET6, literal.c_str(), &address) != 1) return false;
    at = close + 1;
  } else {
    for (;;) {
      const std::size_t n = span(s, at, label);
      // An empty label fails, as in "a..b" or "a."; a single label such as "localhost" passes.
      if (n == 0) return false;
      at += n;
      if (at == s.size() || s[at] != '.') break;
      ++at;
    }
  }
  if (at < s.size() && s[at] == ':') {
    const std::size_t n = span(s, at + 1, isDigit);
    if (n < 1 || n > 5) return false;
    at += 1 + n;
  }
  if (at == s.size()) return true;
  // Without the cast, bytes above 0x7f could be negative and count as control characters.
  const auto blankOrControl = [](char c) { return isSpace(c) || static_cast<unsigned char>(c) < ' ' || c == 0x7f; };
  // After the host and port only a path may follow, so "host?x" and "user@host" end here as
  // refused.
  return s[at] == '/' && std::none_of(s.begin() + static_cast<std::ptrdiff_t>(at), s.end(), blankOrControl);
}

bool isUpperHex(std::string_view s, std::size_t count) {
  return s.size() == count &&
         std::all_of(s.begin(), s.end(), [](char c) { return isDigit(c) || (c >= 'A' && c <= 'F'); });
}

// all_of is true for an empty range, hence the separate test.
bool isDigits(std::string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), isDigit); }

bool isOneLineText(std::string_view s) {
  return !s.empty() && !isSpace(s.front()) && s.find_first_of("\n\r") == std::string_view::npos;
}

}  // namespace vt
