#include "platform/desktop/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace vt {
namespace {

std::string askFontconfig() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return {};
  std::string path;
  if (FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:bold"))) {
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
      FcChar8* file = nullptr;
      if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        path = reinterpret_cast<const char*>(file);
      }
      FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
  }
  FcConfigDestroy(config);
  return path;
}

}  // namespace

std::string locateUiFont() {
  std::error_code ec;
  // Without DejaVu fontconfig still names its closest match, which beats no text.
  if (std::string path = askFontconfig(); !path.empty() && std::filesystem::is_regular_file(path, ec)) return path;
  const std::string fallback = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  return std::filesystem::is_regular_file(fallback, ec) ? fallback : std::string();
}

}  // namespace vt
