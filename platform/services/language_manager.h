#pragma once
// The localisation package: translations by language code, read from
// <folder>/<code>.toml, and texts by key in the language last loaded.
// English ("en") is read at construction and backs every other language.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "platform/services/language_file.h"

namespace vt {

class DebugLog;
class Engine;

class LanguageManager {
 public:
  using Listener = std::function<void(LanguageManager&)>;
  using ListenerId = std::uint64_t;

  static constexpr std::string_view kFallback = "en";

  // `log` must outlive the manager (both belong to one engine).
  LanguageManager(std::filesystem::path folder, DebugLog& log);
  LanguageManager(const LanguageManager&) = delete;
  LanguageManager& operator=(const LanguageManager&) = delete;

  // Loads the language and, once loaded, tells every listener. A code with no
  // readable file keeps the current language, says why in the debug log and
  // tells no one.
  bool ChangeLanguage(std::string_view code);

  // The text for `key` in the current language; English when that language
  // lacks it, and the key itself when English does too. Each such gap is
  // logged once.
  std::string GetTextValue(std::string_view key);

  const std::string& CurrentLanguage() const { return current_; }
  // English has a text for `key` (so every language shows one).
  bool HasKey(std::string_view key) const;

  // Called after every load, in the order added. A listener may add or
  // remove listeners; one removed during a call is not called after it.
  ListenerId addOnChangeLanguage(Listener listener);
  void removeOnChangeLanguage(ListenerId id);

 private:
  const LanguageTable* table(const std::string& code);

  std::filesystem::path folder_;
  DebugLog& log_;
  std::map<std::string, LanguageTable, std::less<>> loaded_;  // kept: a language is read once
  std::string current_;
  std::map<ListenerId, Listener> listeners_;
  ListenerId nextListener_ = 1;
  std::set<std::pair<std::string, std::string>, std::less<>> reported_;  // (language, key) gaps already logged
};

// Puts a manager reading `folder` into the engine's services and the
// current language into its dump ("language").
void installLocalisation(Engine& engine, const std::filesystem::path& folder);

// The engine's localisation text for `key`; the key itself when the engine
// has no localisation package.
std::string translate(Engine& engine, std::string_view key);

// `pattern` with each "{0}", "{1}" ... replaced by that argument, so a
// translation can put a number where its language wants it.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args);

}  // namespace vt
