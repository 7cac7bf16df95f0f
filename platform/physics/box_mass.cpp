#include "platform/physics/box_mass.h"

namespace vt::physics {

BoxMass boxMass(std::span<const BoxShape> boxes, const glm::vec3& scale) {
  BoxMass out;
  if (boxes.empty()) return out;

  float totalVolume = 0.0f;
  for (const BoxShape& b : boxes) {
    const glm::vec3 s = glm::abs(b.size * scale);
    totalVolume += s.x * s.y * s.z;
  }
  const bool flat = !(totalVolume > 0.0f);
  auto weight = [&](const BoxShape& b) {
    if (flat) return 1.0f / static_cast<float>(boxes.size());
    const glm::vec3 s = glm::abs(b.size * scale);
    return s.x * s.y * s.z / totalVolume;
  };

  glm::vec3 centroid{0.0f};
  for (const BoxShape& b : boxes) centroid += weight(b) * (b.center * scale);

  glm::vec3 inertia{0.0f};
  for (const BoxShape& b : boxes) {
    const glm::vec3 s2 = (b.size * scale) * (b.size * scale);
    const glm::vec3 d = b.center * scale - centroid;
    const glm::vec3 d2 = d * d;
    // Own inertia of the box plus the parallel-axis shift to the centroid.
    const glm::vec3 own = glm::vec3(s2.y + s2.z, s2.x + s2.z, s2.x + s2.y) / 12.0f;
    const glm::vec3 shift(d2.y + d2.z, d2.x + d2.z, d2.x + d2.y);
    inertia += weight(b) * (own + shift);
  }
  out.centroid = centroid;
  // A flat or point layout would give a zero axis, which the solver reads as
  // one that cannot turn; keep a small floor instead.
  out.unitInertia = glm::max(inertia, glm::vec3(1e-4f));
  return out;
}

}  // namespace vt::physics
