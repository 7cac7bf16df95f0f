/*
 * Checks how texts are looked up by key in per-language files, how a change of language reaches
 * listeners, and how an argument is put into a pattern. The fixture writes a small English and a
 * smaller Japanese file into a folder, and each manager test builds its own manager over it.
 * Failures show in the return value and in the log, so the tests read both.
 */
#include "platform/services/language_manager.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "language_folder.h"
#include "platform/engine/debug_log.h"

namespace vt::test {
namespace {

size_t linesWith(const DebugLog& log, const std::string& part) {
  return static_cast<size_t>(std::ranges::count_if(
      log.lines(), [&](const std::string& line) { return line.find(part) != std::string::npos; }));
}

class LanguageManagerTest : public ::testing::Test {
 protected:
  LanguageManagerTest() {
    // The Japanese file lacks onlyEnglish on purpose: the fallback test needs a key that only
    // English has.
    folder.write("en", "play = \"PLAY\"\nbest = \"Best: \"\nonlyEnglish = \"Garage\"\n");
    folder.write("ja-JP", "play = \"プレイ\"\nbest = \"ベスト: \"\n");
  }
  LanguageFolder folder;
  DebugLog log;
};

TEST_F(LanguageManagerTest, EnglishIsThereBeforeAnyLoadAndAChangeTellsEveryListenerOnce) {
  LanguageManager languages(folder.path(), log);
  EXPECT_EQ(languages.CurrentLanguage(), "en");
  EXPECT_EQ(languages.GetTextValue("play"), "PLAY");

  std::vector<std::string> heard;
  languages.addOnChangeLanguage([&](LanguageManager& m) { heard.push_back("a:" + m.GetTextValue("play")); });
  languages.addOnChangeLanguage([&](LanguageManager& m) { heard.push_back("b:" + m.CurrentLanguage()); });
  EXPECT_TRUE(languages.ChangeLanguage("ja-JP"));
  // Both listeners run after the new texts are in place, in the order they were added, so the
  // first already reads Japanese.
  EXPECT_EQ(heard, (std::vector<std::string>{"a:プレイ", "b:ja-JP"}));
  EXPECT_EQ(languages.GetTextValue("best"), "ベスト: ");
}

TEST_F(LanguageManagerTest, ACodeWithoutAReadableFileKeepsTheLanguageAndTellsNoOne) {
  folder.write("xx", "play = 3\n");  // a number where a text belongs
  folder.write("yy", "play = \"unterminated\n");
  LanguageManager languages(folder.path(), log);
  ASSERT_TRUE(languages.ChangeLanguage("ja-JP"));
  int calls = 0;
  languages.addOnChangeLanguage([&](LanguageManager&) { ++calls; });
  // Each is refused for its own reason, among them no file, a value of the wrong type, a broken
  // file and a path in place of a code. Japanese was loaded first, so a fall back to English would
  // show.
  for (const char* code : {"fr", "xx", "yy", "../ja-JP", ""}) {
    EXPECT_FALSE(languages.ChangeLanguage(code)) << code;
  }
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(languages.CurrentLanguage(), "ja-JP");
  EXPECT_TRUE(log.contains("xx.toml:1: \"play\" must be a text"));
  EXPECT_TRUE(log.contains("yy.toml:1:"));
  EXPECT_TRUE(log.contains("\"../ja-JP\" is not a language code"));
}

TEST_F(LanguageManagerTest, AMissingKeyFallsBackToEnglishAndIsLoggedOnce) {
  LanguageManager languages(folder.path(), log);
  ASSERT_TRUE(languages.ChangeLanguage("ja-JP"));
  EXPECT_EQ(languages.GetTextValue("onlyEnglish"), "Garage");
  EXPECT_EQ(languages.GetTextValue("onlyEnglish"), "Garage");
  EXPECT_EQ(linesWith(log, "\"onlyEnglish\""), 1u);
  // Nowhere at all: the key shows, so the gap is seen on screen too.
  EXPECT_EQ(languages.GetTextValue("nowhere"), "nowhere");
  EXPECT_EQ(languages.GetTextValue("nowhere"), "nowhere");
  EXPECT_EQ(linesWith(log, "\"nowhere\""), 1u);
}

TEST_F(LanguageManagerTest, AListenerRemovedDuringTheEventIsNotCalledAfterIt) {
  LanguageManager languages(folder.path(), log);
  std::vector<int> heard;
  // Captured by reference, because the first listener must be added before the second one's id
  // exists.
  LanguageManager::ListenerId second = 0;
  languages.addOnChangeLanguage([&](LanguageManager& m) {
    heard.push_back(1);
    m.removeOnChangeLanguage(second);
    m.addOnChangeLanguage([&](LanguageManager&) { heard.push_back(3); });
  });
  second = languages.addOnChangeLanguage([&](LanguageManager&) { heard.push_back(2); });
  languages.ChangeLanguage("ja-JP");
  EXPECT_EQ(heard, std::vector<int>{1});  // the one added during the event waits for the next
  heard.clear();
  languages.ChangeLanguage("en");
  // The second change also adds another listener, which waits in its turn, so 3 is heard once and
  // not twice.
  EXPECT_EQ(heard, (std::vector<int>{1, 3}));
}

TEST(FormatText, PutsEachArgumentWhereItsNumberStands) {
  struct Case {
    const char* pattern;
    std::initializer_list<std::string_view> args;
    const char* expected;
  };
  // Only a number that has an argument is replaced: with one argument "{0}" is filled as often as
  // it stands, while "{2}", "{x}" and a lone brace stay as written.
  const Case cases[] = {
      {"{0} coins", {"500"}, "500 coins"}, {"{1}コインで{0}", {"解除", "500"}, "500コインで解除"},
      {"{0}{0}", {"ab"}, "abab"},          {"{2} and {x} stay", {"a"}, "{2} and {x} stay"},
      {"trailing {", {"a"}, "trailing {"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatText(c.pattern, c.args), c.expected) << c.pattern;
}

}  // namespace
}  // namespace vt::test
