#pragma once
// The language the game takes for the device's. A language the player chose
// in the settings stands in for the device's at every launch, so the game's
// own rules (the index stored under "Key_Language" from the device's
// language, at every start) run unchanged on the chosen one. A language
// given for the run (--language) is the device's for that run and wins.

#include <cstdint>
#include <string>
#include <string_view>

namespace vt {

class Engine;

// The device's language as a locale or language tag: the player's choice,
// else the device's own, else "" (a language that cannot be determined).
std::string deviceLanguage(Engine& engine);

// This run was given the device's language by hand: the stored choice does
// not stand in for it, until the player chooses a language in the settings,
// which then holds for the rest of the run too.
void languageGivenForRun(Engine& engine);
void languageChosenNow(Engine& engine);

// The language each index of the table calls itself, for the settings.
std::string_view languageOwnName(int32_t index);

}  // namespace vt
