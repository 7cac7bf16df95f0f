/*
 * Serves texts by key from language tables that are read at first request and then kept. Changing
 * the language goes through the table cache first and moves the current code only when that
 * succeeds, then runs the listeners. Text lookups search the loaded tables alone and never touch
 * the disk. The free functions tie a manager to an engine's service hub and fill arguments into
 * the texts it returns.
 */
#include "platform/services/language_manager.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/services/services.h"

namespace vt {
namespace {

// A code becomes part of a file name, so it may hold only what codes hold.
bool plausibleCode(std::string_view code) {
  // With no dots or slashes allowed, a code such as "../x" cannot lead out of the folder.
  return !code.empty() && code.size() <= 16 &&
         std::all_of(code.begin(), code.end(), [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

}  // namespace

LanguageManager::LanguageManager(std::filesystem::path folder, DebugLog& log) : folder_(std::move(folder)), log_(log) {
  // If English cannot be read the current code stays empty, and lookups return the key until some
  // language loads.
  if (table(std::string(kFallback))) current_ = kFallback;
}

// A failed code is not remembered, so asking again reads and logs again. Returned pointers stay
// valid: map nodes do not move, and nothing here erases a table.
const LanguageTable* LanguageManager::table(const std::string& code) {
  if (auto it = loaded_.find(code); it != loaded_.end()) return &it->second;
  if (!plausibleCode(code)) {
    log_.write("localisation: \"" + code + "\" is not a language code");
    return nullptr;
  }
  try {
    // The file is read before emplace runs, so a throw leaves no empty entry behind.
    return &loaded_.emplace(code, readLanguageFile(folder_ / (code + ".toml"))).first->second;
  } catch (const LanguageFileError& e) {
    log_.write(std::string("localisation: ") + e.what());
    return nullptr;
  }
}

bool LanguageManager::ChangeLanguage(std::string_view code) {
  if (!table(std::string(code))) return false;
  // Set before the listeners run, so the texts they fetch are already in the new language.
  // Choosing the current language again still notifies them.
  current_ = code;
  // By id, not by iterator: a listener may add or remove listeners.
  std::vector<ListenerId> ids;
  ids.reserve(listeners_.size());
  for (const auto& entry : listeners_) ids.push_back(entry.first);
  for (ListenerId id : ids) {
    // Looked up afresh for each call, because an earlier listener may have removed this one.
    // Listeners added during the pass are not in the list of ids and wait for the next change.
    auto it = listeners_.find(id);
    if (it == listeners_.end()) continue;
    Listener call = it->second;  // a copy: the listener may remove itself
    call(*this);
  }
  return true;
}

std::string LanguageManager::GetTextValue(std::string_view key) {
  const auto find = [&](const std::string& code) -> const std::string* {
    const auto lang = loaded_.find(code);
    if (lang == loaded_.end()) return nullptr;
    const auto it = lang->second.find(std::string(key));
    return it == lang->second.end() ? nullptr : &it->second;
  };
  if (const std::string* text = find(current_)) return *text;
  const std::string* english = find(std::string(kFallback));
  // The insert succeeds only the first time for a language and key, so a label asking repeatedly
  // does not fill the log.
  if (reported_.emplace(current_, std::string(key)).second) {
    log_.write("localisation: no text for \"" + std::string(key) + "\" in \"" + current_ + "\"" +
               (english ? ", English shown" : ""));
  }
  return english ? *english : std::string(key);
}

bool LanguageManager::HasKey(std::string_view key) const {
  const auto english = loaded_.find(kFallback);
  return english != loaded_.end() && english->second.contains(std::string(key));
}

LanguageManager::ListenerId LanguageManager::addOnChangeLanguage(Listener listener) {
  // Ids count up and are not reused, so removing an old id cannot hit a newer listener.
  const ListenerId id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void LanguageManager::removeOnChangeLanguage(ListenerId id) { listeners_.erase(id); }

void installLocalisation(Engine& engine, const std::filesystem::path& folder) {
  ServiceHub& hub = ServiceHub::of(engine);
  hub.localisation = std::make_shared<LanguageManager>(folder, engine.log());
  // The hub lasts as long as the engine and its dump sections.
  engine.addDumpSection([&hub](const Engine&, nlohmann::json& doc) {
    // The hub is read at each dump, so a manager replaced or cleared later is followed.
    if (const LanguageManager* languages = hub.localisation.get()) doc["language"] = languages->CurrentLanguage();
  });
}

std::string translate(Engine& engine, std::string_view key) {
  LanguageManager* languages = ServiceHub::of(engine).localisation.get();
  return languages ? languages->GetTextValue(key) : std::string(key);
}

// One pass over the pattern: "{0} of {1}" with "3" and "10" gives "3 of 10". Inserted text is not
// scanned again, so braces inside an argument stay as they are.
std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(pattern.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // "{n}" with a single digit n that names an argument; anything else stays as written.
    if (pattern[i] == '{' && i + 2 < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[i + 1])) &&
        pattern[i + 2] == '}') {
      const auto n = static_cast<size_t>(pattern[i + 1] - '0');
      // A number past the arguments falls through and is copied as written: "{2}" with two
      // arguments stays "{2}".
      if (n < args.size()) {
        out += *(args.begin() + n);
        // Two here and one from the loop step over the three characters of the placeholder.
        i += 2;
        continue;
      }
    }
    out += pattern[i];
  }
  return out;
}

}  // namespace vt
