#pragma once

#include <string>

#include "platform/render/render_list.h"

namespace vt {

// Writes the image as an 8-bit RGBA PNG; false when the file cannot be written.
bool writePng(const std::string& path, const RgbaImage& image);

}  // namespace vt
