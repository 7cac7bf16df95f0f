#include "core/steering_sensitivity.h"

#include <algorithm>

#include "platform/storage/preference_store.h"

namespace vt {

int32_t steeringSensitivityPercent(const PreferenceStore& prefs) {
  if (!prefs.hasKey(keySteeringSensitivityPercent)) return kSteeringSensitivityDefault;
  return std::clamp(prefs.getInt(keySteeringSensitivityPercent), kSteeringSensitivityMin, kSteeringSensitivityMax);
}

void setSteeringSensitivityPercent(PreferenceStore& prefs, int32_t percent) {
  prefs.setInt(keySteeringSensitivityPercent, std::clamp(percent, kSteeringSensitivityMin, kSteeringSensitivityMax));
}

float steeringSensitivity(const PreferenceStore& prefs) {
  return static_cast<float>(steeringSensitivityPercent(prefs)) / 100.0f;
}

}  // namespace vt
