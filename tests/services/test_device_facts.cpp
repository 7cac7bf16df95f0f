/*
 * Tests two pure functions: one picks the device language from three locale strings, the other
 * turns text into a calendar moment or nothing.
 */
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/device_facts.h"

namespace vt::test {
namespace {

TEST(DeviceFacts, TheLanguageIsTheFirstLocaleVariableSetInPosixOrder) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    const char* language;
  };
  // A value other than C or POSIX comes back whole, suffix included, so "nb_NO@euro" is unchanged,
  // while "C.UTF-8" and "C@euro" both give "en".
  const Case cases[] = {
      {"vi_VN.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8", "vi_VN.UTF-8"},
      {"", "de_DE.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8"},  // empty counts as unset
      {"", "", "zh_TW.UTF-8", "zh_TW.UTF-8"},
      {"", "", "", "en"},
      {"C", "de_DE.UTF-8", "", "en"},  // LC_ALL=C wins, and C is English
      {"", "POSIX", "ja_JP", "en"},
      {"", "", "C.UTF-8", "en"},
      {"", "", "C@euro", "en"},
      {"", "", "nb_NO@euro", "nb_NO@euro"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language)
        << c.lcAll << " | " << c.lcMessages << " | " << c.lang;
  }
}

TEST(DeviceFacts, DatesAreReadOnlyAsRealCalendarMoments) {
  EXPECT_EQ(parseLocalDateTime("2018-06-30"), (LocalDateTime{2018, 6, 30, 0, 0, 0}));
  EXPECT_EQ(parseLocalDateTime("2020-02-29T23:59:59"), (LocalDateTime{2020, 2, 29, 23, 59, 59}));
  // 1900 divides by 100 but not by 400, so it has no 29 February, while 2000 does. The time must
  // be complete and the month two digits wide.
  for (const char* bad : {"2019-02-29", "1900-02-29", "2018-13-01", "2018-04-31", "2018-06-30T24:00:00",
                          "2018-06-30 10:00:00", "2018-6-30", "2018-06-30T10:00", "", "2018-06-30T10:00:00Z"}) {
    EXPECT_EQ(parseLocalDateTime(bad), std::nullopt) << bad;
  }
  EXPECT_TRUE(parseLocalDateTime("2000-02-29"));
}

}  // namespace
}  // namespace vt::test
