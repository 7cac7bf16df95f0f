/*
 * Chooses the camera to draw through and shows mesh and camera fields in the inspector.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/engine.h"
#include "platform/engine/inspector.h"

namespace vt {

void MeshRenderer::inspect(Inspector& in) {
  in.field("mesh", static_cast<int32_t>(mesh));
  in.field("colour", glm::vec3(colour));
}

const Camera* Camera::main(const Engine& engine) {
  const Camera* found = nullptr;
  engine.forEachActive<Camera>([&](const Camera& c) {
    // The walk visits every active camera, so the null test keeps later ones from replacing the
    // first.
    if (found == nullptr && c.enabled) found = &c;
  });
  return found;
}

void Camera::inspect(Inspector& in) {
  in.field("fieldOfView", fieldOfView);
  in.field("nearPlane", nearPlane);
  in.field("farPlane", farPlane);
}

}  // namespace vt
