#include "ride/ghost_rider.h"

namespace vt {

// Seen from the first frame where its ride began, not at the object's origin.
void GhostRider::Start() { takePose(); }

void GhostRider::LateUpdate() {
  const float dt = engine().time().deltaTime;
  if (ended || dt <= 0.0f) return;
  takePose();
  if (ended) return;
  const float turn = path_.poseAt(frame)->speed * 2.0f * dt;
  for (const ObjectRef& w : wheels) {
    if (GameObject* wheel = w.get()) wheel->transform().rotate({turn, 0.0f, 0.0f});
  }
  ++frame;
}

void GhostRider::takePose() {
  const std::optional<RiderPose> pose = path_.poseAt(frame);
  if (!pose) {
    ended = true;
    gameObject().setActive(false);
    return;
  }
  transform().setPosition(pose->position);
  transform().setRotation(pose->rotation);
}

}  // namespace vt
