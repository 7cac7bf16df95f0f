#include "platform/engine/steering_tilt.h"

#include <algorithm>
#include <cmath>

namespace vt {

namespace {

// Toward zero by at most `step`, never past it.
float fallBack(float tilt, float step) {
  return tilt > 0.0f ? std::max(0.0f, tilt - step) : std::min(0.0f, tilt + step);
}

float strongest(float a, float b) { return std::abs(b) > std::abs(a) ? b : a; }

}  // namespace

void SteeringTilt::setDrag(float offset) {
  dragging_ = true;
  dragTarget_ = std::clamp(offset / kDragForMaxTilt, -1.0f, 1.0f) * kMaxTilt;
}

float SteeringTilt::step(float dt, float stick, float sensitivity) {
  dt = std::max(0.0f, dt);
  if (keys_ == 0) {
    keyTilt_ = fallBack(keyTilt_, kFallPerSecond * dt);
  } else if (keyTilt_ * static_cast<float>(keys_) < 0.0f) {
    // Turning the other way: what leans the wrong way goes first, as fast
    // as a release lets it.
    keyTilt_ = fallBack(keyTilt_, kFallPerSecond * dt);
  } else {
    keyTilt_ = std::clamp(keyTilt_ + static_cast<float>(keys_) * kBuildPerSecond * dt, -kMaxTilt, kMaxTilt);
  }
  dragTilt_ = dragging_ ? dragTarget_ : fallBack(dragTilt_, kFallPerSecond * dt);
  const float padTilt = std::clamp(stick, -1.0f, 1.0f) * kMaxTilt;
  return strongest(strongest(keyTilt_, dragTilt_), padTilt) * sensitivity;
}

}  // namespace vt
