#pragma once

#include <cstdint>
#include <string_view>

namespace vt {

// The device's language as the platform names it. The game only cares about
// the ones it has a translation for; every other language the platform knows
// is here so that a device set to it is told apart from one whose language
// could not be determined.
enum class SystemLanguage : std::uint8_t {
  Unknown,  // nothing set, "und", or a code the platform does not know
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,             // no region or script given
  ChineseSimplified,   // mainland China, Singapore, "Hans"
  ChineseTraditional,  // Taiwan, Hong Kong, Macao, "Hant"
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Malay,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
};

// Reads a POSIX locale ("zh_TW.UTF-8", "de_DE@euro", "C") or a language tag
// ("pt-BR", "zh-Hant", "hi-IN"). "C" and "POSIX" are the system's English.
SystemLanguage systemLanguageOf(std::string_view locale);

std::string_view systemLanguageName(SystemLanguage language);

}  // namespace vt
