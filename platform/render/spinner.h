#pragma once

#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/component.h"

namespace vt {

class Engine;
class Transform;

// Turns its object about its own y axis, for the eye only (coins, items).
// It has no per-frame hook and never turns the object for the game: a draw
// turns every shown spinner to its angle of the moment and back again
// (SpinForDraw), so thousands of passed coins cost nothing in a headless
// ride, and the scene a window rides is the one a headless run rides.
class Spinner final : public Component {
  VT_COMPONENT(Spinner)
 public:
  explicit Spinner(float degreesPerSecond = 180.0f) : degreesPerSecond(degreesPerSecond) {}
  float degreesPerSecond;
};

// Holds every shown spinner at its angle for `seconds` of game time while one
// draw collects the scene; restore() puts back the exact rotations.
class SpinForDraw {
 public:
  void turn(Engine& engine, double seconds);
  void restore();

 private:
  std::vector<std::pair<Transform*, glm::quat>> turned_;  // kept from draw to draw, with its capacity
};

}  // namespace vt
