#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/render_list.h"

namespace vt {

// A text chunk of a PNG: a keyword ("Title", "Description", ...) and its text.
struct PngText {
  std::string keyword;  // 1..79 Latin letters, digits and spaces
  std::string text;     // UTF-8
};

// Writes the image as an 8-bit RGBA PNG; false when the file cannot be written.
bool writePng(const std::string& path, const RgbaImage& image);

// The image as the bytes of an 8-bit RGBA PNG, with the texts as chunks after
// its header: plain ASCII as tEXt, anything else as uncompressed UTF-8 iTXt,
// as the format asks. Empty when the image or a keyword is not valid.
std::vector<std::uint8_t> encodePng(const RgbaImage& image, const std::vector<PngText>& texts);

}  // namespace vt
