#pragma once

// Where the parts of a look stand, following the conventions of
// scenes/content.h, for whoever turns a look into objects and meshes.

#include <cstddef>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "platform/render/render_list.h"
#include "scenes/content.h"

namespace vt {

// Euler degrees as the engine reads them: about z first, then x, then y.
glm::quat partRotation(const glm::vec3& eulerDegrees);

// Parent frame <- the part's own frame (pos and rot; no size).
glm::mat4 partMatrix(const LookPart& part);

// The look's root frame <- part i's own frame, through its parents.
glm::mat4 lookPartMatrix(const Look& look, size_t i);

MeshKind meshKindOf(ShapeKind shape);

// The part's own frame <- the renderer's unit mesh of meshKindOf(part.shape),
// which is sized and turned onto the part's axes (its round shapes stand
// along y, its ramp rises along z).
glm::mat4 unitMeshMatrix(const LookPart& part);

struct Bounds {
  glm::vec3 min{0.0f};
  glm::vec3 max{0.0f};
};

// Axis-aligned bounds of part i's size box in the look's root frame; exact
// for parts turned in steps of 90 degrees, larger than the solid otherwise.
Bounds lookPartBounds(const Look& look, size_t i);

}  // namespace vt
