#include <filesystem>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "platform/services/language_file.h"
#include "services/language_index.h"

namespace vt::test {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(VT_CONTENT_DIR) / "lang";

std::set<std::string> keysOf(const LanguageTable& table) {
  std::set<std::string> keys;
  for (const auto& entry : table) keys.insert(entry.first);
  return keys;
}

// A key missing from a translation would show English on that player's
// screen; one only a translation has is a typo nobody reads.
TEST(ShippedLanguages, EveryLanguageHasExactlyTheEnglishKeysAndNoEmptyText) {
  const LanguageTable english = readLanguageFile(kFolder / "en.toml");
  ASSERT_TRUE(english.contains("textTutorialBegin"));
  for (std::string_view code : kLanguageCodes) {
    SCOPED_TRACE(std::string(code));
    const LanguageTable table = readLanguageFile(kFolder / (std::string(code) + ".toml"));
    EXPECT_EQ(keysOf(table), keysOf(english));
    for (const auto& [key, text] : table) EXPECT_FALSE(text.empty()) << key;
  }
}

}  // namespace
}  // namespace vt::test
