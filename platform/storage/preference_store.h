#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/pending_writes.h"

namespace vt {

class DebugLog;

// The persistent key-value store of 32-bit integers. Lives in one JSON file
// ({"key": value, ...}) in the data folder. Writes go to memory at once and
// reach the file at the next flush (the engine flushes at the end of every
// frame that wrote, and at exit), through a temporary file renamed over the
// old one, so a crash never leaves half a file.
class PreferenceStore final : public PendingWrites {
 public:
  // The engine's store, in prefs.json of its data folder, read at the first
  // use and kept in the engine's registry; the engine flushes it and the
  // dump lists its keys. Inline: the game reads it every frame.
  static PreferenceStore& of(Engine& engine) {
    PreferenceStore* made = engine.registry().find<PreferenceStore>();
    return made ? *made : make(engine, std::nullopt);
  }
  // The keys whose value must read as a whole number of 32 bits for the file
  // to count as readable (the game's progress). Another key of a wrong type is
  // left out and logged, the rest kept. nullopt: every key is such a key.
  using StrictKeys = std::optional<std::vector<std::string>>;
  // As of(), the first use naming the strict keys: the app opens its
  // engine's store with this before anything reads it.
  static PreferenceStore& open(Engine& engine, std::vector<std::string> strictKeys) {
    PreferenceStore* made = engine.registry().find<PreferenceStore>();
    return made ? *made : make(engine, std::move(strictKeys));
  }

  // An empty path keeps the store in memory only.
  PreferenceStore(std::filesystem::path file, DebugLog& log, StrictKeys strictKeys = std::nullopt);

  int32_t getInt(std::string_view key) const;  // 0 for a missing key
  void setInt(std::string_view key, int32_t value);
  bool hasKey(std::string_view key) const;
  void deleteAll();

  const std::map<std::string, int32_t, std::less<>>& values() const { return values_; }
  const std::filesystem::path& file() const { return file_; }

  // Writes the file if anything changed since the last successful write. A
  // failed write is logged (once until it succeeds again), keeps the values
  // and is tried again at the next flush. Returns true when the file is current.
  bool flush() override;
  bool dirty() const override { return dirty_; }
  // The file could not be read nor set aside: it is never written over, and
  // the values live in memory only.
  bool held() const { return held_; }

 private:
  static PreferenceStore& make(Engine& engine, StrictKeys strictKeys);
  void load();
  std::map<std::string, int32_t, std::less<>> parse(const std::string& text);

  std::filesystem::path file_;
  DebugLog& log_;
  StrictKeys strictKeys_;
  std::map<std::string, int32_t, std::less<>> values_;
  bool dirty_ = false;
  bool lastWriteFailed_ = false;
  bool held_ = false;
};

}  // namespace vt
