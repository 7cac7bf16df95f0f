/*
 * Turns a locale into a SystemLanguage, and that into its name. systemLanguageOf() cuts off
 * codeset and modifier, answers the C locales directly, then looks up the part before the first
 * separator in kCodes. Only Chinese goes on to chineseForm(), which reads the script or region;
 * for other languages the rest is ignored. What neither table holds comes out as Unknown.
 */
#include "platform/services/system_language.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace vt {
namespace {

using L = SystemLanguage;

// ISO 639 codes, with the old ones some systems still report (iw, in).
constexpr auto kCodes = std::to_array<std::pair<std::string_view, L>>({
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},        {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"zh", L::Chinese},       {"cs", L::Czech},
    {"da", L::Danish},        {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},
    {"fo", L::Faroese},       {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},
    {"el", L::Greek},         {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hi", L::Hindi},
    {"hu", L::Hungarian},     {"is", L::Icelandic},     {"id", L::Indonesian},    {"in", L::Indonesian},
    {"it", L::Italian},       {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},
    {"lt", L::Lithuanian},    {"ms", L::Malay},         {"nb", L::Norwegian},     {"nn", L::Norwegian},
    {"no", L::Norwegian},     {"pl", L::Polish},        {"pt", L::Portuguese},    {"ro", L::Romanian},
    {"ru", L::Russian},       {"sr", L::SerboCroatian}, {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian},
    {"sh", L::SerboCroatian}, {"sk", L::Slovak},        {"sl", L::Slovenian},     {"es", L::Spanish},
    {"sv", L::Swedish},       {"th", L::Thai},          {"tr", L::Turkish},       {"uk", L::Ukrainian},
    {"vi", L::Vietnamese},    {"eng", L::English},      {"deu", L::German},       {"fra", L::French},
    {"jpn", L::Japanese},
});

// Indexed by the value of SystemLanguage, so the names must stand in the enum's order.
constexpr auto kNames = std::to_array<std::string_view>({
    "Unknown",
    "Afrikaans",
    "Arabic",
    "Basque",
    "Belarusian",
    "Bulgarian",
    "Catalan",
    "Chinese",
    "ChineseSimplified",
    "ChineseTraditional",
    "Czech",
    "Danish",
    "Dutch",
    "English",
    "Estonian",
    "Faroese",
    "Finnish",
    "French",
    "German",
    "Greek",
    "Hebrew",
    "Hindi",
    "Hungarian",
    "Icelandic",
    "Indonesian",
    "Italian",
    "Japanese",
    "Korean",
    "Latvian",
    "Lithuanian",
    "Malay",
    "Norwegian",
    "Polish",
    "Portuguese",
    "Romanian",
    "Russian",
    "SerboCroatian",
    "Slovak",
    "Slovenian",
    "Spanish",
    "Swedish",
    "Thai",
    "Turkish",
    "Ukrainian",
    "Vietnamese",
});
// Compares only the count: two swapped names would still pass. Vietnamese has to stay the enum's
// last value, as the count is taken from it.
static_assert(kNames.size() == static_cast<size_t>(L::Vietnamese) + 1);

std::string lower(std::string_view s) {
  std::string out(s);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char outside ASCII may have.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

// Which Chinese a region or script subtag names; Chinese when none does.
L chineseForm(std::string_view rest) {
  size_t start = 0;
  while (start < rest.size()) {
    // The first subtag that names a form wins: "Hans-HK" is simplified, as "Hans" comes before the
    // region.
    const size_t end = std::min(rest.find_first_of("_-", start), rest.size());
    const std::string tag = lower(rest.substr(start, end - start));
    if (tag == "hant" || tag == "tw" || tag == "hk" || tag == "mo") return L::ChineseTraditional;
    if (tag == "hans" || tag == "cn" || tag == "sg" || tag == "my") return L::ChineseSimplified;
    // After the last subtag this is one past the size, which ends the loop.
    start = end + 1;
  }
  return L::Chinese;
}

}  // namespace

SystemLanguage systemLanguageOf(std::string_view locale) {
  // The codeset and modifier ("ja_JP.UTF-8@cjknarrow") say nothing of the language.
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Tested after the cut, so "C.UTF-8" is English too, and before lower(), so only capitals match.
  if (locale == "C" || locale == "POSIX") return L::English;
  const size_t split = std::min(locale.find_first_of("_-"), locale.size());
  const std::string code = lower(locale.substr(0, split));
  // Without a separator split is the size, and substr(split + 1) would throw.
  const std::string_view rest = split < locale.size() ? locale.substr(split + 1) : std::string_view();
  const auto it =
      std::find_if(kCodes.begin(), kCodes.end(), [&code](const auto& entry) { return entry.first == code; });
  // The whole code must match, so an empty locale ends here as well.
  if (it == kCodes.end()) return L::Unknown;
  // "zh_TW.UTF-8" arrives as "zh" and "TW" and gives ChineseTraditional; "de_AT" gives German.
  return it->second == L::Chinese ? chineseForm(rest) : it->second;
}

std::string_view systemLanguageName(SystemLanguage language) {
  const auto i = static_cast<size_t>(language);
  // A value cast from outside the enum gets a name instead of reading past the table.
  return i < kNames.size() ? kNames[i] : "Unknown";
}

}  // namespace vt
