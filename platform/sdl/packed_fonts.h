#pragma once

#include <string>

#include "platform/sdl/font_files.h"

namespace vt {

// The faces a build carries with it instead of asking the system (the web
// build's, cut down by scripts/web-fonts to the characters the game shows):
// one file a face in `folder`. A face whose file is missing is left empty.
FontFiles packedFonts(const std::string& folder);

}  // namespace vt
