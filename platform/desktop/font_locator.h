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

// What fontconfig offers for each face: the Noto face of that script when
// it is installed, else the closest bold sans face that has the script's
// letters (Latin falls back on DejaVu Sans, the font every Debian has).
std::array<FontFile, kFontFaceCount> locateFonts();

}  // namespace vt
