/*
 * Looks in the folder for each face's file by its fixed name and returns the paths of those found,
 * without opening them.
 */
#include "platform/sdl/packed_fonts.h"

#include <filesystem>

namespace vt {
namespace {

// Indexed by FontFace; the names scripts/web-fonts writes.
constexpr std::array<const char*, kFontFaceCount> kFiles{
    "NotoSans-Bold.ttf",      "NotoSansCJKjp-Bold.otf", "NotoSansCJKkr-Bold.otf",
    "NotoSansCJKsc-Bold.otf", "NotoSansThai-Bold.ttf",  "NotoSansDevanagari-Bold.ttf",
};

}  // namespace

FontFiles packedFonts(const std::string& folder) {
  FontFiles out;
  for (int face = 0; face < kFontFaceCount; ++face) {
    std::filesystem::path file = std::filesystem::path(folder) / kFiles[face];
    std::error_code error;
    // With the error_code overload a path that can't be checked reads as false instead of
    // throwing.
    if (std::filesystem::is_regular_file(file, error)) out[face] = {file.string(), 0};
  }
  return out;
}

}  // namespace vt
