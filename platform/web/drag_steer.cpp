/*
 * Turns a sideways drag of one finger into a tilt vector, and gives a recent motion reading in its
 * place when there is one.
 */
#include "platform/web/drag_steer.h"

#include <algorithm>

namespace vt {

void DragSteer::fingerDown(int finger, float x) {
  if (finger_) return;
  finger_ = finger;
  downX_ = x_ = x;
}

void DragSteer::fingerMove(int finger, float x) {
  if (finger_ == finger) x_ = x;
}

void DragSteer::fingerUp(int finger) {
  if (finger_ == finger) finger_.reset();
}

glm::vec3 DragSteer::acceleration() const {
  if (!finger_) return {0.0f, 0.0f, -1.0f};
  // A drag from 0.50 to 0.60 is 0.10 / 0.25 = 0.4 of full, so the tilt is 0.2.
  const float tilt = std::clamp((x_ - downX_) / kFullTiltDrag, -1.0f, 1.0f) * kFullTilt;
  return {tilt, 0.0f, -1.0f};
}

void WebTilt::motion(glm::vec3 acceleration, double now) {
  motion_ = acceleration;
  lastMotionAt_ = now;
}

bool WebTilt::hasMotion(double now) const { return lastMotionAt_ && now - *lastMotionAt_ <= kStaleSeconds; }

glm::vec3 WebTilt::acceleration(double now) const { return hasMotion(now) ? motion_ : drag_.acceleration(); }

}  // namespace vt
