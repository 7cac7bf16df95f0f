#pragma once
// How strongly the window's controls steer (keys, a mouse drag, a stick): the
// player's setting `player_settings::kSteeringSensitivity`, a percentage.

namespace vt {

class PreferenceStore;

// The factor the steering takes: the stored percentage over 100 (1 when none
// is stored, or a value outside 50..200 is).
float steeringSensitivity(const PreferenceStore& prefs);

}  // namespace vt
