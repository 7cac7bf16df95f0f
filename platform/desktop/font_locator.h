#pragma once

#include "platform/sdl/font_files.h"

namespace vt {

// What fontconfig offers for each face: the Noto face of that script when
// it is installed, else the closest bold sans face that has the script's
// letters (Latin falls back on DejaVu Sans, the font every Debian has).
FontFiles locateFonts();

}  // namespace vt
