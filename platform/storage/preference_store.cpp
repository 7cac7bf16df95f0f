#include "platform/storage/preference_store.h"

#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "platform/storage/atomic_file.h"
#include "platform/engine/debug_log.h"

namespace vt {

PreferenceStore::PreferenceStore(std::filesystem::path file, DebugLog& log) : file_(std::move(file)), log_(log) {
  if (!file_.empty()) load();
}

void PreferenceStore::load() {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec)) return;
  std::string error;
  const std::optional<std::string> text = readWholeFile(file_, &error);
  std::string problem;
  if (!text) {
    problem = error;
  } else {
    try {
      const nlohmann::json doc = nlohmann::json::parse(*text);
      if (!doc.is_object()) throw std::runtime_error("the file is not a JSON object");
      std::map<std::string, int32_t, std::less<>> read;
      for (const auto& [key, value] : doc.items()) {
        if (!value.is_number_integer()) throw std::runtime_error("the value of \"" + key + "\" is not a whole number");
        const int64_t v = value.get<int64_t>();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) {
          throw std::runtime_error("the value of \"" + key + "\" does not fit 32 bits");
        }
        read[key] = static_cast<int32_t>(v);
      }
      values_ = std::move(read);
      return;
    } catch (const std::exception& e) {
      problem = e.what();
    }
  }
  // Never overwrite what cannot be read: keep it beside for the player.
  std::string keepError;
  const bool kept = keepCorruptCopy(file_, &keepError);
  log_.write("preferences: cannot read " + file_.string() + ": " + problem + "; starting empty" +
             (kept ? ", the unreadable file is kept as " + file_.string() + ".corrupt"
                   : ", and it could not be set aside: " + keepError));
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
  if (file_.empty()) {
    dirty_ = false;
    return true;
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
