/*
 * Runs locale names through the two steps from locale to language index and from index to language
 * code, with English, index 3, for whatever has no entry of its own.
 */
#include "services/language_index.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

TEST(LanguageIndex, DeviceLanguagesPickTheirIndexAndEveryOtherIsEnglish) {
  struct Case {
    const char* locale;
    int32_t index;
    const char* code;
  };
  const Case cases[] = {
      {"en_GB.UTF-8", 3, "en"},
      {"sv_SE.UTF-8", 3, "en"},
      {"", 3, "en"},
      {"und", 3, "en"},
      {"C", 3, "en"},
      {"POSIX", 3, "en"},
      {"pl_PL", 3, "en"},
      {"zh_CN.UTF-8", 0, "zh-CN"},
      {"zh_TW.UTF-8", 0, "zh-CN"},
      {"zh_HK", 0, "zh-CN"},
      {"zh", 0, "zh-CN"},
      {"da_DK", 1, "da"},
      {"nl_NL", 2, "nl"},
      {"fr_CA", 4, "fr"},
      {"de_AT", 5, "de"},
      {"hi_IN", 6, "hi-IN"},
      {"id_ID", 7, "id"},
      {"it_IT", 8, "it-IT"},
      {"ja_JP", 9, "ja-JP"},
      {"ko_KR", 10, "ko"},
      {"ms_MY", 11, "ms"},
      {"nb_NO", 12, "no"},
      {"nn_NO", 12, "no"},
      {"no_NO", 12, "no"},
      {"pt_BR", 13, "pt"},
      {"ru_RU", 14, "ru"},
      {"es_MX", 15, "es"},
      {"th_TH", 16, "th-TH"},
      {"tr_TR", 17, "tr"},
      {"vi_VN", 18, "vi"},
  };
  for (const Case& c : cases) {
    const int32_t index = languageIndexOf(systemLanguageOf(c.locale));
    EXPECT_EQ(index, c.index) << '"' << c.locale << '"';
    EXPECT_EQ(languageCodeOf(index), c.code) << '"' << c.locale << '"';
  }
  // The indices run from 0 to 18, and one step outside either end gives an empty code.
  EXPECT_EQ(languageCodeOf(19), "");
  EXPECT_EQ(languageCodeOf(-1), "");
}

}  // namespace
}  // namespace vt::test
