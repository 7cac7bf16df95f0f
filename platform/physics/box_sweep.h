#pragma once
// Exact contact times of boxes that move in a straight line, by separating
// axes. The library's convex cast advances by estimated distances in single
// precision; against a solid hundreds of times longer than it is thick (a
// road barrier) it may report the contact far too late or not at all, and a
// missed contact is a body carried through a wall.

#include <optional>

#include <glm/glm.hpp>

namespace vt::physics {

// A box in world space: its centre, its unit axes as columns, its half size
// along each of them.
struct OrientedBox {
  glm::dvec3 centre{0.0};
  glm::dmat3 axes{1.0};
  glm::dvec3 half{0.5};
};

// Where a box moving by `move` (its axes fixed) first touches a fixed box.
struct BoxSweepHit {
  double entry = 0.0;      // share of the move at which they begin to touch; may be negative
  double exit = 0.0;       // share at which they part again; may be past 1
  glm::dvec3 normal{0.0};  // unit axis that separated them last, either sign
};

// Empty when they never touch along the whole line (not only within the
// move): the caller decides what an entry before 0 or after 1 means.
std::optional<BoxSweepHit> sweepBox(const OrientedBox& moving, const glm::dvec3& move, const OrientedBox& fixed);

// The box's extent across a unit direction: twice its support along it.
double thicknessAlong(const OrientedBox& box, const glm::dvec3& direction);

}  // namespace vt::physics
