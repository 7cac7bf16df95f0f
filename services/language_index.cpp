/*
 * Maps a device language to an index into kLanguageCodes, and an index back to its code. The
 * numbers in the switch must follow the order of that array, and since the index is also stored in
 * the preferences, moving an entry changes what a stored number means.
 */
#include "services/language_index.h"

namespace vt {

int32_t languageIndexOf(SystemLanguage language) {
  using L = SystemLanguage;
  switch (language) {
    case L::Chinese:
    case L::ChineseSimplified:
    case L::ChineseTraditional: return 0;
    case L::Danish: return 1;
    case L::Dutch: return 2;
    // The jump from 2 to 4 leaves out 3, which is English and comes from the default case.
    case L::French: return 4;
    case L::German: return 5;
    // Hindi and Malay have translations and a desktop reports them, so they
    // pick their own rather than English.
    case L::Hindi: return 6;
    case L::Indonesian: return 7;
    case L::Italian: return 8;
    case L::Japanese: return 9;
    case L::Korean: return 10;
    case L::Malay: return 11;
    case L::Norwegian: return 12;
    case L::Portuguese: return 13;
    case L::Russian: return 14;
    case L::Spanish: return 15;
    case L::Thai: return 16;
    case L::Turkish: return 17;
    case L::Vietnamese: return 18;
    default: return kEnglishIndex;
  }
}

std::string_view languageCodeOf(int32_t index) {
  // The range is tested before the cast, as a negative index would turn into a huge size_t: 18
  // gives "vi", while 19 and -1 give an empty view.
  return index >= 0 && index < static_cast<int32_t>(kLanguageCodes.size()) ? kLanguageCodes[static_cast<size_t>(index)]
                                                                           : std::string_view();
}

}  // namespace vt
