/*
 * Reads, writes and steps whole-number settings in the engine's preference store. Stepping starts
 * from readSetting, so an unusable stored value counts as the fallback. New values go through
 * writeSetting, which clamps before storing.
 */
#include "core/player_settings.h"

#include <algorithm>

#include "platform/storage/preference_store.h"

namespace vt {

int32_t readSetting(Engine& engine, const PlayerSetting& setting) {
  return readSetting(PreferenceStore::of(engine), setting);
}

int32_t readSetting(const PreferenceStore& prefs, const PlayerSetting& setting) {
  if (!prefs.hasKey(setting.key)) return setting.fallback;
  const int32_t value = prefs.getInt(setting.key);
  return value >= setting.min && value <= setting.max ? value : setting.fallback;
}

void writeSetting(Engine& engine, const PlayerSetting& setting, int32_t value) {
  PreferenceStore::of(engine).setInt(setting.key, std::clamp(value, setting.min, setting.max));
}

int32_t stepSetting(Engine& engine, const PlayerSetting& setting, int direction) {
  const int32_t now = readSetting(engine, setting);
  // With step 10 and range 0..100, 95 steps up to 105 and is clamped to 100; a direction of 0
  // counts as up.
  const int32_t next = std::clamp(now + (direction < 0 ? -setting.step : setting.step), setting.min, setting.max);
  writeSetting(engine, setting, next);
  return next;
}

int32_t stepChoice(Engine& engine, const PlayerSetting& setting, const int32_t* first, size_t count, int direction) {
  // An empty list stores nothing, and the modulo below never divides by zero.
  if (count == 0) return readSetting(engine, setting);
  const int32_t now = readSetting(engine, setting);
  const int32_t* last = first + count;
  const int32_t* at = std::find(first, last, now);
  size_t i = at == last ? 0 : static_cast<size_t>(at - first);
  // Adding count first keeps the unsigned index from wrapping below zero: back from 0 of 6 is 5 %
  // 6 = 5.
  i = direction < 0 ? (i + count - 1) % count : (i + 1) % count;
  writeSetting(engine, setting, first[i]);
  return first[i];
}

float musicGain(Engine& engine) {
  return static_cast<float>(readSetting(engine, player_settings::kMusicVolume)) / 100.0f;
}

float effectsGain(Engine& engine) {
  return static_cast<float>(readSetting(engine, player_settings::kEffectsVolume)) / 100.0f;
}

}  // namespace vt
