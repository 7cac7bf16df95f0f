#include "platform/physics/box_sweep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vt::physics {

namespace {

// Below this a cross product of two edge directions is taken as parallel
// edges, which the face axes already separate.
constexpr double kParallelEdges = 1e-9;

double radiusAlong(const OrientedBox& box, const glm::dvec3& axis) {
  return std::abs(glm::dot(box.axes[0], axis)) * box.half.x + std::abs(glm::dot(box.axes[1], axis)) * box.half.y +
         std::abs(glm::dot(box.axes[2], axis)) * box.half.z;
}

}  // namespace

double thicknessAlong(const OrientedBox& box, const glm::dvec3& direction) { return 2.0 * radiusAlong(box, direction); }

std::optional<BoxSweepHit> sweepBox(const OrientedBox& moving, const glm::dvec3& move, const OrientedBox& fixed) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  BoxSweepHit hit{-kInf, kInf, glm::dvec3(0.0)};
  const glm::dvec3 apart = fixed.centre - moving.centre;
  // On each axis the two projections overlap while |apart - move t| <= r;
  // the boxes touch while that holds on all fifteen at once.
  const auto onAxis = [&](glm::dvec3 axis) {
    const double length = glm::length(axis);
    if (length < kParallelEdges) return true;
    axis /= length;
    const double r = radiusAlong(moving, axis) + radiusAlong(fixed, axis);
    const double d = glm::dot(apart, axis);
    const double v = glm::dot(move, axis);
    if (v == 0.0) return std::abs(d) <= r;
    const double t0 = (d - r) / v;
    const double t1 = (d + r) / v;
    const double enter = std::min(t0, t1);
    if (enter > hit.entry) {
      hit.entry = enter;
      hit.normal = axis;
    }
    hit.exit = std::min(hit.exit, std::max(t0, t1));
    return hit.entry <= hit.exit;
  };
  for (int i = 0; i < 3; ++i) {
    if (!onAxis(moving.axes[i]) || !onAxis(fixed.axes[i])) return std::nullopt;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (!onAxis(glm::cross(moving.axes[i], fixed.axes[j]))) return std::nullopt;
    }
  }
  return hit;
}

}  // namespace vt::physics
