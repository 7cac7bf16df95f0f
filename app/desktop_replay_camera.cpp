#include "app/desktop_replay_camera.h"

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "ride/camera_script.h"
#include "ride/motobicle_script.h"

namespace vt {

void ReplayCamera::place(const Engine& e, int view, RenderCamera& camera) {
  if (view < 0 || view >= CameraScript::kViewCount) return;
  const CameraScript* ride = e.findObjectOfType<CameraScript>();
  if (!ride) return;
  if (const GameObject* moto = ride->target.get()) {
    const MotobicleScript* rider = moto->getComponent<MotobicleScript>();
    if (!rider || !rider->die) {
      rider_ = moto->transform().position();
      followed_ = true;
    }
  }
  if (!followed_) return;
  glm::vec3 back = ride->transform().position() - rider_;
  back.y = 0.0f;
  const float length = glm::length(back);
  if (length < 1e-4f) return;
  const glm::vec2 start = CameraScript::startOfView(view);
  camera.position = rider_ + back / length * start.x * 2.0f + glm::vec3(0.0f, start.y, 0.0f);
  camera.rotation = lookRotation(rider_ - camera.position);
}

}  // namespace vt
