#pragma once
// The player's own settings and choices, kept in keys of their own beside
// the game's (which keep their meaning). Each is a whole number in a range
// with a step and a default; a key that is missing or holds a value outside
// its range reads as the default, so a hand-edited or older store never
// gives the game a value it cannot use.

#include <array>
#include <cstdint>
#include <string_view>

namespace vt {

class Engine;
class PreferenceStore;

struct PlayerSetting {
  std::string_view key;
  int32_t min;
  int32_t max;
  int32_t step;
  int32_t fallback;  // what a missing or unusable value reads as
};

namespace player_settings {
inline constexpr PlayerSetting kMusicVolume{"MusicVolumePercent", 0, 100, 10, 100};
inline constexpr PlayerSetting kEffectsVolume{"EffectsVolumePercent", 0, 100, 10, 100};
// Scales how fast the keys, the mouse and a stick build the tilt.
inline constexpr PlayerSetting kSteeringSensitivity{"SteeringSensitivityPercent", 50, 200, 10, 100};
// -1 follows the device's language; 0..18 is the index of a language of the
// game's table, which then stands in for the device's at every launch.
inline constexpr PlayerSetting kLanguage{"LanguageChoice", -1, 18, 1, -1};
// 0 lets the window choose; 50..100 fixes the scene's share of the window.
// The window reads the key as a percentage (63 and 88 are its eighths).
inline constexpr PlayerSetting kRenderScale{"RenderScalePercent", 0, 100, 1, 0};
// 1 turns the speed effects off: the view keeps its width and no speed lines fly.
inline constexpr PlayerSetting kReducedMotion{"ReducedMotion", 0, 1, 1, 0};
// The vehicle and the road of the last ride started from the garage.
inline constexpr PlayerSetting kLastVehicle{"LastVehicle", 0, 24, 1, 0};
inline constexpr PlayerSetting kLastBackground{"LastBackground", 0, 9, 1, 0};
// 1 shows the best ride on the vehicle and road as a ghost beside the rider.
inline constexpr PlayerSetting kGhostRider{"GhostRider", 0, 1, 1, 1};

// The render scale's choices in order: automatic, then half size up to full.
inline constexpr std::array<int32_t, 6> kRenderScaleChoices{0, 50, 63, 75, 88, 100};
}  // namespace player_settings

// The stored value, or the fallback when the key is missing or out of range.
int32_t readSetting(const PreferenceStore& prefs, const PlayerSetting& setting);
int32_t readSetting(Engine& engine, const PlayerSetting& setting);
void writeSetting(Engine& engine, const PlayerSetting& setting, int32_t value);
// One step up (+1) or down (-1), held to the range; stores and returns the
// new value.
int32_t stepSetting(Engine& engine, const PlayerSetting& setting, int direction);
// The next or previous of a list of choices (wrapping round); a stored value
// not in the list steps from the first. Stores and returns the new value.
int32_t stepChoice(Engine& engine, const PlayerSetting& setting, const int32_t* first, size_t count, int direction);

// The volumes as gains, 0..1.
float musicGain(Engine& engine);
float effectsGain(Engine& engine);

}  // namespace vt
