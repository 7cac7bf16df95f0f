/*
 * Runs a table of locale strings and language tags through systemLanguageOf and compares each
 * result with the expected language by way of systemLanguageName.
 */
#include "platform/services/system_language.h"

#include <gtest/gtest.h>

namespace vt::test {
namespace {

using L = SystemLanguage;

TEST(SystemLanguage, ReadsLocalesAndLanguageTags) {
  struct Case {
    const char* locale;
    L expected;
  };
  // Chinese is split by region or script: CN, SG and Hans give simplified, TW, HK and Hant
  // traditional, and a bare zh stays Chinese. An empty or unrecognised string gives Unknown, yet C
  // and POSIX count as English.
  const Case cases[] = {
      {"en_US.UTF-8", L::English},
      {"C", L::English},
      {"C.UTF-8", L::English},
      {"POSIX", L::English},
      {"sv_SE.UTF-8", L::Swedish},
      {"", L::Unknown},
      {"und", L::Unknown},
      {"xx_YY", L::Unknown},
      {"zh_CN.UTF-8", L::ChineseSimplified},
      {"zh_SG", L::ChineseSimplified},
      {"zh_TW.UTF-8", L::ChineseTraditional},
      {"zh_HK.Big5HKSCS", L::ChineseTraditional},
      {"zh-Hant-TW", L::ChineseTraditional},
      {"zh-Hans", L::ChineseSimplified},
      {"zh", L::Chinese},
      {"nb_NO.UTF-8", L::Norwegian},
      {"nn_NO", L::Norwegian},
      {"no", L::Norwegian},
      {"de_DE@euro", L::German},
      {"ja_JP.eucJP", L::Japanese},
      {"pt-BR", L::Portuguese},
      {"hi-IN", L::Hindi},
      {"it-IT", L::Italian},
      {"th_TH.UTF-8", L::Thai},
      {"ms_MY", L::Malay},
      {"KO_kr", L::Korean},
      {"iw_IL", L::Hebrew},
  };
  for (const Case& c : cases) {
    // The quotes keep the empty locale visible in a failure message.
    EXPECT_EQ(systemLanguageName(systemLanguageOf(c.locale)), systemLanguageName(c.expected)) << '"' << c.locale << '"';
  }
}

}  // namespace
}  // namespace vt::test
