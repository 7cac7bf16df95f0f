/*
 * Builds each mesh centred on the origin, from -0.5 to 0.5 along its axes, except that the disc is
 * thinner and the quad flat. The shape functions give MeshBuilder positions with outward normals,
 * and it turns each triangle to match, so a face's corners may run around it either way. A vertex
 * holds one normal, so faces meeting at a hard edge each add their own vertices.
 */
#include "platform/sdl/unit_meshes.h"

#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

namespace vt {
namespace {

class MeshBuilder {
 public:
  // The normal may have any length but zero. Indices are 16 bits wide, so a mesh can hold at most
  // 65536 vertices; the sphere has 13 * 25 = 325.
  std::uint16_t vertex(glm::vec3 p, glm::vec3 n) {
    mesh_.vertices.push_back({p, glm::normalize(n)});
    return static_cast<std::uint16_t>(mesh_.vertices.size() - 1);
  }

  // Winds the triangle to face the way its vertex normals point, and drops
  // the slivers a sphere's poles would make.
  void triangle(std::uint16_t a, std::uint16_t b, std::uint16_t c) {
    const auto& v = mesh_.vertices;
    const glm::vec3 face = glm::cross(v[b].position - v[a].position, v[c].position - v[a].position);
    // At a pole one edge shrinks to nothing or, as sin(pi) in float is not quite 0, almost
    // nothing: hence a threshold, not a test for 0.
    if (glm::length(face) < 1e-7f) return;
    if (glm::dot(face, v[a].normal + v[b].normal + v[c].normal) < 0) std::swap(b, c);
    mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
  }

  // A flat quad with corners in order around its edge.
  void quad(glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 n) {
    const auto a = vertex(p0, n), b = vertex(p1, n), c = vertex(p2, n), d = vertex(p3, n);
    triangle(a, b, c);
    triangle(a, c, d);
  }

  MeshData take() { return std::move(mesh_); }

 private:
  MeshData mesh_;
};

MeshData box() {
  MeshBuilder b;
  const glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int i = 0; i < 3; ++i) {
    for (float sign : {1.0f, -1.0f}) {
      const glm::vec3 n = axes[i] * sign;
      // For i = 0 and sign 1 the first corner is (0.5, -0.5, -0.5). Both signs share u and v, so
      // the corners run the wrong way for sign -1 and triangle() turns them.
      const glm::vec3 u = axes[(i + 1) % 3] * 0.5f, v = axes[(i + 2) % 3] * 0.5f;
      const glm::vec3 c = n * 0.5f;
      b.quad(c - u - v, c + u - v, c + u + v, c - u + v, n);
    }
  }
  return b.take();
}

MeshData cylinder(float height, int segments) {
  MeshBuilder b;
  const float h = height * 0.5f;
  auto rim = [](float angle) { return glm::vec3(std::cos(angle), 0.0f, std::sin(angle)); };
  const float step = 2.0f * std::numbers::pi_v<float> / static_cast<float>(segments);
  for (int i = 0; i < segments; ++i) {
    const glm::vec3 r0 = rim(step * static_cast<float>(i)), r1 = rim(step * static_cast<float>(i + 1));
    const auto a = b.vertex(r0 * 0.5f + glm::vec3(0, -h, 0), r0);
    const auto c = b.vertex(r1 * 0.5f + glm::vec3(0, -h, 0), r1);
    const auto d = b.vertex(r1 * 0.5f + glm::vec3(0, h, 0), r1);
    const auto e = b.vertex(r0 * 0.5f + glm::vec3(0, h, 0), r0);
    b.triangle(a, c, d);
    b.triangle(a, d, e);
  }
  // The caps add the rim again, as the side's vertices have normals pointing away from the axis,
  // not along it.
  for (float sign : {1.0f, -1.0f}) {
    const glm::vec3 n(0, sign, 0);
    const auto centre = b.vertex(n * h, n);
    for (int i = 0; i < segments; ++i) {
      const auto p = b.vertex(rim(step * static_cast<float>(i)) * 0.5f + n * h, n);
      const auto q = b.vertex(rim(step * static_cast<float>(i + 1)) * 0.5f + n * h, n);
      b.triangle(centre, p, q);
    }
  }
  return b.take();
}

MeshData sphere(int rings, int segments) {
  MeshBuilder b;
  const float pi = std::numbers::pi_v<float>;
  auto point = [&](int ring, int seg) {
    const float polar = pi * static_cast<float>(ring) / static_cast<float>(rings);
    const float around = 2.0f * pi * static_cast<float>(seg) / static_cast<float>(segments);
    return glm::vec3(std::sin(polar) * std::cos(around), std::cos(polar), std::sin(polar) * std::sin(around));
  };
  std::vector<std::uint16_t> grid;
  for (int r = 0; r <= rings; ++r) {
    for (int s = 0; s <= segments; ++s) {
      const glm::vec3 n = point(r, s);
      grid.push_back(b.vertex(n * 0.5f, n));
    }
  }
  // The last column repeats the first one's place, so 24 segments take 25 entries and s + 1 needs
  // no wrapping.
  const int row = segments + 1;
  for (int r = 0; r < rings; ++r) {
    for (int s = 0; s < segments; ++s) {
      const auto a = grid[static_cast<size_t>(r * row + s)], c = grid[static_cast<size_t>(r * row + s + 1)];
      const auto d = grid[static_cast<size_t>((r + 1) * row + s + 1)], e = grid[static_cast<size_t>((r + 1) * row + s)];
      b.triangle(a, c, d);
      b.triangle(a, d, e);
    }
  }
  return b.take();
}

MeshData wedge() {
  MeshBuilder b;
  const float h = 0.5f;
  b.quad({-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}, {0, -1, 0});  // bottom
  b.quad({-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}, {0, 0, 1});       // high end
  b.quad({-h, -h, -h}, {h, -h, -h}, {h, h, h}, {-h, h, h}, {0, 1, -1});    // slope
  for (float x : {-h, h}) {
    const glm::vec3 n(x > 0 ? 1.0f : -1.0f, 0, 0);
    // The compiler may add these vertices in any order; each index still names its own corner, and
    // triangle() sets the winding.
    b.triangle(b.vertex({x, -h, -h}, n), b.vertex({x, -h, h}, n), b.vertex({x, h, h}, n));
  }
  return b.take();
}

MeshData quad() {
  MeshBuilder b;
  const float h = 0.5f;
  // There is one face only, toward -z, so culling hides the quad from the other side.
  b.quad({-h, -h, 0}, {h, -h, 0}, {h, h, 0}, {-h, h, 0}, {0, 0, -1});
  return b.take();
}

}  // namespace

MeshData buildUnitMesh(MeshKind kind) {
  switch (kind) {
    case MeshKind::Box: return box();
    case MeshKind::Cylinder: return cylinder(1.0f, 24);
    case MeshKind::Disc: return cylinder(kDiscMeshThickness, 24);
    case MeshKind::Sphere: return sphere(12, 24);
    case MeshKind::Wedge: return wedge();
    case MeshKind::Quad: return quad();
  }
  // A kind without a case gives an empty mesh.
  return {};
}

}  // namespace vt
