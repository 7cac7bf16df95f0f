#pragma once

#include <filesystem>

namespace vt {

// Where the game's content is when no --content is given: beside an
// installed binary (VT_CONTENT_FROM_BINARY, relative to the executable's
// folder, so a package extracted anywhere runs), else the source tree the
// build was made from.
std::filesystem::path defaultContentFolder();

}  // namespace vt
