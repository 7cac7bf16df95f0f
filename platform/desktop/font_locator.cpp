#include "platform/desktop/font_locator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>

namespace vt {
namespace {

struct FaceQuery {
  const char* pattern;  // families in order of preference, the weight and the language
  FcChar32 probe;       // a letter the face must have
};

// Indexed by FontFace.
constexpr std::array<FaceQuery, kFontFaceCount> kQueries{{
    {"Noto Sans,DejaVu Sans:bold:lang=en", U'A'},
    {"Noto Sans CJK JP:bold:lang=ja", U'あ'},
    {"Noto Sans CJK KR:bold:lang=ko", U'한'},
    {"Noto Sans CJK SC:bold:lang=zh-cn", U'中'},
    {"Noto Sans Thai:bold:lang=th", U'ก'},
    {"Noto Sans Devanagari:bold:lang=hi", U'क'},
}};

FontFile match(FcConfig* config, const FaceQuery& query) {
  FontFile out;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(query.pattern));
  if (!pattern) return out;
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  if (FcPattern* found = FcFontMatch(config, pattern, &result)) {
    FcChar8* file = nullptr;
    FcCharSet* letters = nullptr;
    int index = 0;
    // fontconfig always names some font; one without the script's letters is no match.
    if (FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file &&
        FcPatternGetCharSet(found, FC_CHARSET, 0, &letters) == FcResultMatch &&
        FcCharSetHasChar(letters, query.probe)) {
      FcPatternGetInteger(found, FC_INDEX, 0, &index);
      out = {reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(found);
  }
  FcPatternDestroy(pattern);
  return out;
}

}  // namespace

FontFiles locateFonts() {
  FontFiles out;
  if (FcConfig* config = FcInitLoadConfigAndFonts()) {
    for (size_t i = 0; i < out.size(); ++i) out[i] = match(config, kQueries[i]);
    FcConfigDestroy(config);
  }
  std::error_code ec;
  FontFile& latin = out[static_cast<size_t>(FontFace::Latin)];
  const std::string dejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  // Without a working fontconfig, the usual Debian place of the one font the game depends on.
  if (latin.path.empty() && std::filesystem::is_regular_file(dejaVu, ec)) latin = {dejaVu, 0};
  return out;
}

}  // namespace vt
