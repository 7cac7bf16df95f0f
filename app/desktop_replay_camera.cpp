/*
 * Moves only the drawn camera to another view of the ride, by finding the point the ride's camera
 * looks at and standing back from it.
 */
#include "app/desktop_replay_camera.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "ride/camera_script.h"

namespace vt {

void placeReplayCamera(const Engine& e, int view, RenderCamera& camera) {
  if (view < 0 || view >= CameraScript::kViewCount) return;
  const CameraScript* ride = e.findObjectOfType<CameraScript>();
  if (!ride || !ride->target) return;
  // The ride's camera stands 2 x distance behind and height above what it
  // looks at.
  const Transform& from = ride->transform();
  // The slant length to that point: distance 4 and height 6 give sqrt(64 + 36) = 10.
  const float reach = std::sqrt(4.0f * ride->distance * ride->distance + ride->height * ride->height);
  const glm::vec3 at = from.position() + from.rotation() * glm::vec3(0.0f, 0.0f, 1.0f) * reach;
  glm::vec3 back = from.position() - at;
  // Only the level direction matters here, as the view brings its own height.
  back.y = 0.0f;
  const float length = glm::length(back);
  // A camera looking straight down has no level direction to divide by.
  if (length < 1e-4f) return;
  const glm::vec2 start = CameraScript::startOfView(view);
  camera.position = at + back / length * start.x * 2.0f + glm::vec3(0.0f, start.y, 0.0f);
  camera.rotation = lookRotation(at - camera.position);
}

}  // namespace vt
