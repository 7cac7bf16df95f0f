#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/physics/physics_types.h"

namespace vt::physics {

// Mass layout of a set of boxes of uniform density, in the object's frame
// after scale.
struct BoxMass {
  glm::vec3 centroid{0.0f};
  // Diagonal of the inertia tensor about the centroid, per unit of mass. The
  // products of inertia are dropped: the solver takes a diagonal tensor, and
  // the layouts of this game are symmetric enough for that not to show.
  glm::vec3 unitInertia{1.0f / 6.0f};
};

// Boxes of zero volume weigh as much as each other; no boxes at all gives the
// unit cube at the origin.
BoxMass boxMass(std::span<const BoxShape> boxes, const glm::vec3& scale);

}  // namespace vt::physics
