#pragma once
// Math conventions of the game world: left-handed, x right, y up, z forward.
// Quaternion and matrix formulas are the standard ones; only the renderer's
// view and projection use the left-handed forms.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

// Rotation from Euler angles in degrees: about z first, then x, then y
// (q = qy * qx * qz).
glm::quat eulerToQuat(const glm::vec3& degrees);

// The inverse of eulerToQuat; each angle in [0, 360).
glm::vec3 quatToEuler(const glm::quat& q);

// Spherical interpolation with t clamped to 0..1.
glm::quat slerpClamped(const glm::quat& from, const glm::quat& to, float t);

// Linear interpolation with t clamped to 0..1.
float lerpClamped(float a, float b, float t);
glm::vec3 lerpClamped(const glm::vec3& a, const glm::vec3& b, float t);

// Interpolates angles in degrees along the shorter arc, t clamped to 0..1.
float lerpAngle(float a, float b, float t);

// The unit vector along v, or zero when v is too short to have a direction.
// Inline: per-particle shading calls it several times a coin.
inline glm::vec3 normalizedOrZero(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : glm::vec3(0.0f);
}

// Rotation whose +z axis points along `forward`, with `up` as near to +y as it can be.
glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int roundHalfToEven(float value);

}  // namespace vt
