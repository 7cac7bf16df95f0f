#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vt {

// The web address a browser opens for `url`: an http or https link as it
// is; a store link ("market://details?id=..", "market://search?q=..") as the
// store's web page for the same query, percent-encoded where a web address
// may not hold the character as it stands (a blank in a publisher's name
// becomes %20, an existing %XX stays); nothing for any other link, or for
// an http or https one with blanks or control characters in it.
std::optional<std::string> webFormOfLink(std::string_view url, std::string_view storeWebAddress);

}  // namespace vt
