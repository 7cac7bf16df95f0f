#pragma once
// The renderer's unit meshes as plain vertex and index arrays, built once at
// start-up. Triangles wind so that cross(b - a, c - a) points out of the
// mesh; the renderer culls with that in mind.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/render/render_list.h"

namespace vt {

struct MeshVertex {
  glm::vec3 position;
  glm::vec3 normal;  // unit length
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangle list
};

MeshData buildUnitMesh(MeshKind kind);

}  // namespace vt
