#include "platform/engine/math.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace vt {

namespace {

float wrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  // fmod of a tiny negative number can round up to exactly 360.
  return r >= 360.0f ? 0.0f : r;
}

}  // namespace

glm::quat eulerToQuat(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
  return qy * qx * qz;
}

glm::vec3 quatToEuler(const glm::quat& q) {
  // R = Ry * Rx * Rz; glm matrices are indexed [column][row].
  const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
  const float m12 = m[2][1];
  float x, y, z;
  const float sx = std::clamp(-m12, -1.0f, 1.0f);
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Looking straight up or down: only y - z (or y + z) is defined, so z is 0.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  return {wrapDegrees(glm::degrees(x)), wrapDegrees(glm::degrees(y)), wrapDegrees(glm::degrees(z))};
}

glm::quat slerpClamped(const glm::quat& from, const glm::quat& to, float t) {
  return glm::slerp(from, to, std::clamp(t, 0.0f, 1.0f));
}

float lerpClamped(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

glm::vec3 lerpClamped(const glm::vec3& a, const glm::vec3& b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

float lerpAngle(float a, float b, float t) {
  float delta = std::fmod(b - a, 360.0f);
  if (delta < 0) delta += 360.0f;
  if (delta > 180.0f) delta -= 360.0f;
  return a + delta * std::clamp(t, 0.0f, 1.0f);
}

glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up) {
  if (glm::dot(forward, forward) < 1e-12f) return glm::quat(1, 0, 0, 0);
  const glm::vec3 f = glm::normalize(forward);
  glm::vec3 u = up;
  if (std::abs(glm::dot(f, glm::normalize(up))) > 0.9999f) u = glm::vec3(0, 0, 1);
  return glm::quatLookAtLH(f, u);
}

int roundHalfToEven(float value) {
  // nearbyint follows the current rounding mode, which is round-to-nearest-even.
  return static_cast<int>(std::nearbyint(value));
}

}  // namespace vt
