#include "platform/storage/preference_store.h"

#include <sys/stat.h>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/engine/debug_log.h"
#include "platform/engine/engine.h"
#include "platform/storage/atomic_file.h"

namespace vt {

PreferenceStore& PreferenceStore::make(Engine& engine, StrictKeys strictKeys) {
  const std::filesystem::path& folder = engine.dataFolder();
  PreferenceStore& store = engine.registry().emplace<PreferenceStore>(
      folder.empty() ? std::filesystem::path() : folder / "prefs.json", engine.log(), std::move(strictKeys));
  engine.addPendingWrites(store);
  engine.addDumpSection([&store](const Engine&, nlohmann::json& doc) {
    nlohmann::json prefs = nlohmann::json::object();
    for (const auto& [key, value] : store.values()) prefs[key] = value;
    doc["prefs"] = std::move(prefs);
  });
  return store;
}

PreferenceStore::PreferenceStore(std::filesystem::path file, DebugLog& log, StrictKeys strictKeys)
    : file_(std::move(file)), log_(log), strictKeys_(std::move(strictKeys)) {
  if (!file_.empty()) load();
}

namespace {

// A store of a few dozen keys; a file past this is not one.
constexpr std::size_t kMaxPreferenceFileBytes = 1 << 20;

// Why a value is no 32-bit whole number, or nothing when it is one.
std::optional<std::string> wrongValue(const nlohmann::json& value) {
  if (!value.is_number_integer()) return "is not a whole number";
  // An unsigned value past INT64_MAX would read as negative through int64.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())
                        : value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
                              value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
  if (!fits) return "does not fit 32 bits";
  return std::nullopt;
}

// A value as the log shows it: JSON, so control bytes come escaped, and short.
std::string shown(const nlohmann::json& value) {
  constexpr std::size_t kMostShown = 60;
  std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  if (text.size() > kMostShown) text = text.substr(0, kMostShown) + "...";
  return text;
}

}  // namespace

std::map<std::string, int32_t, std::less<>> PreferenceStore::parse(const std::string& text) {
  // The JSON reader would stop at a NUL and ignore the rest of the file.
  if (const auto nul = text.find('\0'); nul != std::string::npos) {
    throw std::runtime_error("a NUL byte at offset " + std::to_string(nul));
  }
  const nlohmann::json doc = nlohmann::json::parse(text);
  if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
  std::map<std::string, int32_t, std::less<>> read;
  for (const auto& [key, value] : doc.items()) {
    if (const std::optional<std::string> wrong = wrongValue(value)) {
      const std::string what = "the value of " + shown(key) + " " + *wrong;
      const bool strict =
          !strictKeys_ || std::find(strictKeys_->begin(), strictKeys_->end(), key) != strictKeys_->end();
      if (strict) throw std::runtime_error(what);
      // A setting beside the progress: losing it alone costs less than setting the progress aside.
      log_.write("preferences: " + file_.string() + ": " + what + " (" + shown(value) +
                 "); that key is left out and the others are kept");
      continue;
    }
    read[key] = static_cast<int32_t>(value.get<int64_t>());
  }
  return read;
}

void PreferenceStore::load() {
  removeStaleTemporaries(file_);
  struct stat info {};
  if (::lstat(file_.c_str(), &info) != 0) return;  // a first start
  std::string problem;                             // "cannot read <file>: why"
  if (const std::optional<std::string> text = readWholeFile(file_, &problem, kMaxPreferenceFileBytes)) {
    try {
      values_ = parse(*text);
      return;
    } catch (const std::exception& e) {
      problem = "cannot read " + file_.string() + ": " + e.what();
    }
  }
  // Never overwrite what cannot be read: keep it beside for the player, or,
  // when even that fails, leave it where it is and write nothing over it.
  std::string keepError;
  const std::optional<std::filesystem::path> kept = keepCorruptCopy(file_, &keepError);
  held_ = !kept;
  log_.write("preferences: " + problem + "; starting empty" +
             (kept ? ", the unreadable file is kept as " + kept->string()
                   : "; it could not be set aside (" + keepError + "), so it is left as it is and not written over"));
  values_.clear();
}

int32_t PreferenceStore::getInt(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? 0 : it->second;
}

void PreferenceStore::setInt(std::string_view key, int32_t value) {
  auto it = values_.find(key);
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  dirty_ = true;
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PreferenceStore::deleteAll() {
  values_.clear();
  dirty_ = true;
}

bool PreferenceStore::flush() {
  if (!dirty_) return true;
  if (file_.empty() || held_) {
    dirty_ = false;
    return !held_;
  }
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : values_) doc[key] = value;
  std::string error;
  std::error_code ec;
  std::filesystem::create_directories(file_.parent_path(), ec);
  if (!writeFileAtomically(file_, doc.dump(2) + "\n", &error)) {
    if (!lastWriteFailed_) {
      log_.write("preferences: cannot write " + file_.string() + ": " + error +
                 "; the values are kept and the write is tried again");
    }
    lastWriteFailed_ = true;
    return false;
  }
  if (lastWriteFailed_) log_.write("preferences: " + file_.string() + " written again");
  lastWriteFailed_ = false;
  dirty_ = false;
  return true;
}

}  // namespace vt
