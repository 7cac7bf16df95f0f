#pragma once

#include <cstdint>
#include <random>

#include <glm/vec3.hpp>

namespace vt {

// The platform's one generator. Only the platform seeds it (the command
// line's --seed); game code only draws. The draws are written out here rather
// than taken from <random>'s distributions so a seed gives the same ride with
// every standard library.
class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }

  // A whole number from a to b - 1; a when b <= a.
  int range(int a, int b);
  // A real number from the closed range a..b.
  float range(float a, float b);
  // A real number in 0..1.
  float value();
  // A point on the unit sphere.
  glm::vec3 onUnitSphere();

 private:
  std::mt19937_64 engine_;
};

}  // namespace vt
