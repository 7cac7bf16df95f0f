/*
 * Each draw advances the one engine_, so results depend on the seed and on all earlier draws; the
 * rejection loops may use up several.
 */
#include "platform/engine/random.h"

#include <cmath>

#include <glm/geometric.hpp>

namespace vt {

int Random::range(int a, int b) {
  if (b <= a) return a;
  // Widened to 64 bits first, as b - a can overflow an int.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a);
  // Rejection keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = engine_();
  } while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 reach both ends of the closed range.
  const uint32_t bits = static_cast<uint32_t>(engine_() >> 40);
  return static_cast<float>(bits) / static_cast<float>((1u << 24) - 1);
}

float Random::range(float a, float b) { return a + (b - a) * value(); }

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    const glm::vec3 p(range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f));
    const float len2 = glm::dot(p, p);
    // Keeping only points inside the ball avoids crowding towards the cube's corners; tiny lengths
    // are redrawn before the division.
    if (len2 > 1e-6f && len2 <= 1.0f) return p / std::sqrt(len2);
  }
}

}  // namespace vt
