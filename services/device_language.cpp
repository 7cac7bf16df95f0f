/*
 * Decides which language tag the game treats as the device's. deviceLanguage tries the stored
 * choice, then the device, then gives an empty string. A mark in the engine's registry, set by
 * languageGivenForRun and cleared by languageChosenNow, makes it skip the stored choice.
 */
#include "services/device_language.h"

#include <array>

#include "core/player_settings.h"
#include "platform/engine/engine.h"
#include "platform/services/device_facts.h"
#include "platform/services/services.h"
#include "services/language_index.h"

namespace vt {

namespace {

// Kept in the engine's registry and not in the preferences, so it does not carry over to the next
// launch.
struct LanguageGivenForRun {
  bool given = false;
};

// In the order of the language table (language_index.h).
constexpr std::array<std::string_view, 19> kOwnNames{
    "中文",     "Dansk",  "Nederlands", "English",       "Français", "Deutsch",   "हिन्दी",   "Bahasa Indonesia",
    "Italiano", "日本語", "한국어",     "Bahasa Melayu", "Norsk",    "Português", "Русский", "Español",
    "ไทย",      "Türkçe", "Tiếng Việt",
};
// This checks the count alone. The order has to be kept by hand, since one index reads both
// tables.
static_assert(kOwnNames.size() == kLanguageCodes.size());

}  // namespace

std::string deviceLanguage(Engine& engine) {
  const LanguageGivenForRun* run = engine.registry().find<LanguageGivenForRun>();
  if (!run || !run->given) {
    const std::string_view chosen = languageCodeOf(readSetting(engine, player_settings::kLanguage));
    // The code is empty for -1, the choice of the device's language, so that case goes on to the
    // device.
    if (!chosen.empty()) return std::string(chosen);
  }
  const DeviceFacts* device = ServiceHub::of(engine).device.get();
  return device ? device->systemLanguage() : std::string();
}

void languageGivenForRun(Engine& engine) { engine.registry().get<LanguageGivenForRun>().given = true; }

void languageChosenNow(Engine& engine) {
  if (LanguageGivenForRun* run = engine.registry().find<LanguageGivenForRun>()) run->given = false;
}

std::string_view languageOwnName(int32_t index) {
  return index >= 0 && index < static_cast<int32_t>(kOwnNames.size()) ? kOwnNames[static_cast<size_t>(index)]
                                                                      : std::string_view();
}

}  // namespace vt
