#pragma once

#include <span>
#include <string_view>

namespace vt {

// Every text key the game's own code and scenes show, beside the popups'
// (which their content names): lang/en.toml must hold each, and loading the
// content says which one it lacks, rather than a label showing its bare key.
std::span<const std::string_view> gameTextKeys();

}  // namespace vt
