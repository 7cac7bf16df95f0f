/*
 * Turns the stored steering percentage into a factor, so 150 gives 1.5.
 */
#include "core/steering_sensitivity.h"

#include "core/player_settings.h"

namespace vt {

float steeringSensitivity(const PreferenceStore& prefs) {
  return static_cast<float>(readSetting(prefs, player_settings::kSteeringSensitivity)) / 100.0f;
}

}  // namespace vt
