#include "scenes/content_geometry.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/engine/math.h"

namespace vt {

glm::quat partRotation(const glm::vec3& eulerDegrees) { return eulerToQuat(eulerDegrees); }

glm::mat4 partMatrix(const LookPart& part) {
  return glm::translate(glm::mat4(1.0f), part.pos) * glm::mat4_cast(partRotation(part.rot));
}

glm::mat4 lookPartMatrix(const Look& look, size_t i) {
  glm::mat4 m = partMatrix(look.at(i));
  // Parents come earlier in the list, so this walk ends.
  for (int32_t p = look[i].parent; p >= 0; p = look[static_cast<size_t>(p)].parent)
    m = partMatrix(look[static_cast<size_t>(p)]) * m;
  return m;
}

MeshKind meshKindOf(ShapeKind shape) {
  switch (shape) {
    case ShapeKind::Box: return MeshKind::Box;
    case ShapeKind::Cylinder: return MeshKind::Cylinder;
    case ShapeKind::Disc: return MeshKind::Disc;
    case ShapeKind::Sphere: return MeshKind::Sphere;
    case ShapeKind::Wedge: return MeshKind::Wedge;
  }
  return MeshKind::Box;
}

glm::mat4 unitMeshMatrix(const LookPart& part) {
  const glm::mat4 one(1.0f);
  const glm::vec3 s = part.size;
  switch (part.shape) {
    case ShapeKind::Cylinder:
    case ShapeKind::Disc: {
      // Mesh y onto part x (mesh x onto part -y). The unit disc is
      // kDiscMeshThickness thick, the unit cylinder 1 high.
      const float height = part.shape == ShapeKind::Disc ? s.x / kDiscMeshThickness : s.x;
      return glm::rotate(one, glm::radians(-90.0f), glm::vec3(0, 0, 1)) * glm::scale(one, glm::vec3(s.y, height, s.z));
    }
    case ShapeKind::Wedge:
      // Mesh +z (the high end) onto part +x, mesh x onto part -z.
      return glm::rotate(one, glm::radians(90.0f), glm::vec3(0, 1, 0)) * glm::scale(one, glm::vec3(s.z, s.y, s.x));
    case ShapeKind::Box:
    case ShapeKind::Sphere: break;
  }
  return glm::scale(one, s);
}

Bounds lookPartBounds(const Look& look, size_t i) {
  const glm::mat4 m = lookPartMatrix(look, i);
  const glm::vec3 h = look[i].size * 0.5f;
  Bounds b{glm::vec3(m[3]), glm::vec3(m[3])};
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local((corner & 1) ? h.x : -h.x, (corner & 2) ? h.y : -h.y, (corner & 4) ? h.z : -h.z);
    const glm::vec3 p = glm::vec3(m * glm::vec4(local, 1.0f));
    b.min = glm::min(b.min, p);
    b.max = glm::max(b.max, p);
  }
  return b;
}

}  // namespace vt
