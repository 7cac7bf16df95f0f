#pragma once

#include <glm/vec3.hpp>

namespace vt {

class Engine;
class TouchTracker;

// A bot that rides: it holds the throttle, picks the lane with the most room
// ahead (and coins or items in it), and steers there by tilting. It plays
// through the same input as a player, so it works headless and in a window.
class Autopilot {
 public:
  // Reads the scene and sets this frame's input.
  void drive(Engine& engine, TouchTracker& touches, glm::vec3& acceleration);

 private:
  int chooseLane(Engine& engine, const glm::vec3& rider);

  bool fingerDown_ = false;
  int lane_ = 1;
  int framesSinceChoice_ = 1000;
};

}  // namespace vt
