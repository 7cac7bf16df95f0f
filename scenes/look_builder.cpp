#include "scenes/look_builder.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine.h"
#include "platform/math.h"
#include "platform/mesh_renderer.h"

namespace vt {

namespace {

// Content's round shapes run along their local x and wedges slope along x;
// the renderer's unit meshes run along y and slope along z.
glm::mat4 meshMatrixFor(const LookPart& part, MeshKind& mesh) {
  const glm::vec3 s = part.size;
  switch (part.shape) {
    case ShapeKind::Box:
      mesh = MeshKind::Box;
      return glm::scale(glm::mat4(1.0f), s);
    case ShapeKind::Sphere:
      mesh = MeshKind::Sphere;
      return glm::scale(glm::mat4(1.0f), s);
    case ShapeKind::Cylinder:
    case ShapeKind::Disc:
      mesh = MeshKind::Cylinder;
      return glm::rotate(glm::mat4(1.0f), glm::radians(-90.0f), glm::vec3(0, 0, 1)) *
             glm::scale(glm::mat4(1.0f), glm::vec3(s.y, s.x, s.z));
    case ShapeKind::Wedge:
      mesh = MeshKind::Wedge;
      return glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(0, 1, 0)) *
             glm::scale(glm::mat4(1.0f), glm::vec3(s.z, s.y, s.x));
  }
  mesh = MeshKind::Box;
  return glm::scale(glm::mat4(1.0f), s);
}

}  // namespace

std::vector<GameObject*> buildLook(Engine& engine, const Look& look, GameObject& parent) {
  std::vector<GameObject*> parts;
  parts.reserve(look.size());
  for (const LookPart& part : look) {
    GameObject* holder = part.parent >= 0 && static_cast<size_t>(part.parent) < parts.size()
                             ? parts[static_cast<size_t>(part.parent)]
                             : &parent;
    GameObject& o = engine.createObject(part.name.empty() ? "part" : part.name, holder);
    o.transform().setLocalPosition(part.pos);
    o.transform().setLocalRotation(eulerToQuat(part.rot));
    MeshKind mesh;
    const glm::mat4 m = meshMatrixFor(part, mesh);
    o.addComponent<MeshRenderer>(mesh, m, glm::vec4(part.colour, 1.0f), part.emissive);
    parts.push_back(&o);
  }
  return parts;
}

GameObject* findPart(const std::vector<GameObject*>& parts, std::string_view name) {
  for (GameObject* p : parts) {
    if (p->name() == name) return p;
  }
  return nullptr;
}

}  // namespace vt
