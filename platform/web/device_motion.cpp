#include "platform/web/device_motion.h"

#include <cmath>

namespace vt {

glm::vec3 gameAccelerationOfMotion(glm::vec3 g, int screenAngleDegrees) {
  // Screens turn in quarters; an angle between two is taken to the nearer.
  const int quarter = static_cast<int>(std::floor((screenAngleDegrees + 45) / 90.0));
  glm::vec3 screen = g;
  switch ((quarter % 4 + 4) % 4) {
    case 1: screen = {-g.y, g.x, g.z}; break;  // content turned left: its right is the device's bottom
    case 2: screen = {-g.x, -g.y, g.z}; break;
    case 3: screen = {g.y, -g.x, g.z}; break;
    default: break;
  }
  return -screen / kStandardGravity;
}

}  // namespace vt
