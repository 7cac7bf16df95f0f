#include "platform/render/mesh_renderer.h"

#include "platform/engine/inspector.h"

namespace vt {

void MeshRenderer::inspect(Inspector& in) {
  in.field("mesh", static_cast<int32_t>(mesh));
  in.field("colour", glm::vec3(colour));
}

void Camera::inspect(Inspector& in) {
  in.field("fieldOfView", fieldOfView);
  in.field("nearPlane", nearPlane);
  in.field("farPlane", farPlane);
}

}  // namespace vt
