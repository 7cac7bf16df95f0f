#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vt {

// The faces UI text is drawn with, one a writing system. Han characters take
// the face of the text's language where it shows (kana: Japanese, hangul:
// Korean), Chinese otherwise, since each draws some of them differently.
enum class FontFace : std::uint8_t { Latin, Japanese, Korean, Chinese, Thai, Devanagari };
inline constexpr int kFontFaceCount = 6;

struct FontFile {
  std::string path;  // empty: no font for this face
  int index = 0;     // the face within a collection file
};

// A file for each face, by FontFace; the backend finds them (a Linux desktop
// asks fontconfig), the text rasterizer opens them.
using FontFiles = std::array<FontFile, kFontFaceCount>;

}  // namespace vt
