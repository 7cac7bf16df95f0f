#include "ride/ghost_rider.h"

namespace vt {

// Seen from the first frame where its ride began, not at the object's origin.
void GhostRider::Start() { takePose(); }

void GhostRider::LateUpdate() {
  const float dt = engine().time().deltaTime;
  if (ended || dt <= 0.0f) return;
  const std::optional<RiderPose> pose = takePose();
  if (!pose) return;
  const float turn = pose->speed * 2.0f * dt;
  for (const ObjectRef& w : wheels) {
    if (GameObject* wheel = w.get()) wheel->transform().rotate({turn, 0.0f, 0.0f});
  }
  ++frame;
}

std::optional<RiderPose> GhostRider::takePose() {
  const std::optional<RiderPose> pose = path_.poseAt(frame);
  if (!pose) {
    ended = true;
    gameObject().setActive(false);
    return pose;
  }
  transform().setPosition(pose->position);
  transform().setRotation(pose->rotation);
  return pose;
}

}  // namespace vt
