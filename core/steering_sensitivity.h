#pragma once
// How strongly the window's controls steer (keys, a mouse drag, a stick):
// a percentage kept in the preference store beside the game's own keys.

#include <cstdint>
#include <string_view>

namespace vt {

class PreferenceStore;

inline constexpr std::string_view keySteeringSensitivityPercent = "SteeringSensitivityPercent";
inline constexpr int32_t kSteeringSensitivityMin = 50;
inline constexpr int32_t kSteeringSensitivityMax = 200;
inline constexpr int32_t kSteeringSensitivityDefault = 100;

// The stored percentage, held to 50..200; 100 when none is stored. A value
// written by hand outside the range reads as its nearer end.
int32_t steeringSensitivityPercent(const PreferenceStore& prefs);
// Stores `percent`, held to 50..200.
void setSteeringSensitivityPercent(PreferenceStore& prefs, int32_t percent);
// The factor the steering takes: the percentage over 100.
float steeringSensitivity(const PreferenceStore& prefs);

}  // namespace vt
