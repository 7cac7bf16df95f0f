#pragma once

// Forms the build settings' strings must have, checked in one pass over the
// text: no backtracking, so a hostile value of any length costs linear time
// and no stack.

#include <cstddef>
#include <string_view>

namespace vt {

// "com.example.game": two or more dot-separated words, each a letter then
// letters, digits or '_'.
bool isDottedIdentifier(std::string_view s);
// scheme://host[:port][/path], the host dot-separated labels of letters,
// digits and '-' or an IPv6 address in brackets ("[::1]"), the port 1 to 5
// digits, the path without white space or control characters. No user name
// or password before the host: an address that carries one is refused.
// httpsOnly refuses "http://". The one rule for every address the game is
// given, in its content or on its command line.
bool isWebAddress(std::string_view s, bool httpsOnly);
// How the rule is named in messages.
inline constexpr std::string_view kWebAddressForm = "an http or https address";
inline constexpr std::string_view kHttpsAddressForm = "an https address";
// Exactly `count` of 0-9 and A-F.
bool isUpperHex(std::string_view s, std::size_t count);
// One or more of 0-9.
bool isDigits(std::string_view s);
// A first character that is not white space, and no line break after it.
bool isOneLineText(std::string_view s);

}  // namespace vt
