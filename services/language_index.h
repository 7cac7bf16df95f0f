#pragma once
// The game's nineteen languages: the index stored under "Key_Language", its
// language code (the translation file's name), and which device languages
// pick it. Both the localisation component and the main menu store the
// index, so they share this one table.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/services/system_language.h"

namespace vt {

inline constexpr std::array<std::string_view, 19> kLanguageCodes{
    "zh-CN", "da", "nl", "en", "fr", "de", "hi-IN", "id", "it-IT", "ja-JP",
    "ko",    "ms", "no", "pt", "ru", "es", "th-TH", "tr", "vi",
};
inline constexpr int32_t kEnglishIndex = 3;

// Every Chinese is 0 (there is one Chinese translation); a language without
// its own translation, and an undetermined one, is English.
int32_t languageIndexOf(SystemLanguage language);

// The code of an index; empty for one outside 0..18.
std::string_view languageCodeOf(int32_t index);

}  // namespace vt
