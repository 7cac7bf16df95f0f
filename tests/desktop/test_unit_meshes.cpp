#include "platform/sdl/unit_meshes.h"

#include <gtest/gtest.h>

#include <numbers>

#include <glm/geometric.hpp>

namespace vt {
namespace {

struct Expected {
  MeshKind kind;
  const char* name;
  double volume;
  double tolerance;  // relative; polygons fall a little short of round shapes
  glm::vec3 halfExtent;
};

constexpr double kPi = std::numbers::pi;
const Expected kMeshes[] = {
    {MeshKind::Box, "Box", 1.0, 1e-5, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Cylinder, "Cylinder", kPi / 4, 0.02, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Disc, "Disc", kPi / 40, 0.02, {0.5f, 0.05f, 0.5f}},
    {MeshKind::Sphere, "Sphere", kPi / 6, 0.06, {0.5f, 0.5f, 0.5f}},
    {MeshKind::Wedge, "Wedge", 0.5, 1e-5, {0.5f, 0.5f, 0.5f}},
};

class UnitMeshTest : public ::testing::TestWithParam<Expected> {};

// A closed mesh with outward winding encloses its volume with a positive
// sign; a face wound inward, a missing face or a wrong size shows in the sum.
TEST_P(UnitMeshTest, ClosedOutwardAndUnitSized) {
  const Expected& e = GetParam();
  const MeshData m = buildUnitMesh(e.kind);
  ASSERT_EQ(m.indices.size() % 3, 0u);
  double volume = 0;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const glm::dvec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                     c = m.vertices[m.indices[i + 2]].position;
    volume += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  EXPECT_NEAR(volume, e.volume, e.volume * e.tolerance);

  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : m.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
    EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    // Every unit mesh is convex around the origin (the wedge's slope passes
    // through it), so no normal points towards it.
    EXPECT_GE(glm::dot(v.normal, v.position), -1e-5f)
        << "normal faces inward at " << v.position.x << "," << v.position.y << "," << v.position.z;
  }
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(hi[axis], e.halfExtent[axis], 1e-5f);
    EXPECT_NEAR(lo[axis], -e.halfExtent[axis], 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(Closed, UnitMeshTest, ::testing::ValuesIn(kMeshes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UnitMesh, QuadIsOneSquareFacingBackAlongZ) {
  const MeshData m = buildUnitMesh(MeshKind::Quad);
  glm::vec3 area(0);
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    const glm::vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
                    c = m.vertices[m.indices[i + 2]].position;
    area += glm::cross(b - a, c - a) * 0.5f;
  }
  EXPECT_NEAR(area.x, 0.0f, 1e-6f);
  EXPECT_NEAR(area.y, 0.0f, 1e-6f);
  EXPECT_NEAR(area.z, -1.0f, 1e-6f);  // faces a camera that looks along +z
}

}  // namespace
}  // namespace vt
