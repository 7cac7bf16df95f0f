#include <gtest/gtest.h>

#include "platform/web/device_motion.h"

namespace vt {
namespace {

// Readings a phone gives in the browser (m/s^2, the device's own axes, the
// reaction to gravity), each with its screen turned as `screen.orientation`
// says, and what the game must read: x > 0 is the screen's right side low,
// so the rider steers right.
TEST(DeviceMotion, ReadsTheTiltAlongTheScreenAsItIsTurned) {
  struct Case {
    const char* what;
    glm::vec3 reading;
    int angle;
    glm::vec3 game;
  };
  const Case cases[] = {
      {"portrait, face up", {0.0f, 0.0f, 9.80665f}, 0, {0.0f, 0.0f, -1.0f}},
      {"portrait, right side down", {-4.903f, 0.0f, 8.493f}, 0, {0.5f, 0.0f, -0.866f}},
      {"portrait, left side down", {4.903f, 0.0f, 8.493f}, 0, {-0.5f, 0.0f, -0.866f}},
      {"portrait, standing upright", {0.0f, 9.80665f, 0.0f}, 0, {0.0f, -1.0f, 0.0f}},
      // Turned left (the top of the phone to the left): the screen's right is
      // the device's bottom edge.
      {"landscape 90, right side down", {0.0f, 4.903f, 8.493f}, 90, {0.5f, 0.0f, -0.866f}},
      {"landscape 90, left side down", {0.0f, -4.903f, 8.493f}, 90, {-0.5f, 0.0f, -0.866f}},
      {"landscape 90, standing on its long edge", {9.80665f, 0.0f, 0.0f}, 90, {0.0f, -1.0f, 0.0f}},
      // Turned right: the screen's right is the device's top edge.
      {"landscape 270, right side down", {0.0f, -4.903f, 8.493f}, 270, {0.5f, 0.0f, -0.866f}},
      {"landscape -90 as window.orientation says", {0.0f, -4.903f, 8.493f}, -90, {0.5f, 0.0f, -0.866f}},
      {"portrait upside down, right side down", {4.903f, 0.0f, 8.493f}, 180, {0.5f, 0.0f, -0.866f}},
      {"a full turn is none", {-4.903f, 0.0f, 8.493f}, 360, {0.5f, 0.0f, -0.866f}},
  };
  for (const Case& c : cases) {
    const glm::vec3 got = gameAccelerationOfMotion(c.reading, c.angle);
    EXPECT_NEAR(got.x, c.game.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.game.y, 1e-3f) << c.what;
    EXPECT_NEAR(got.z, c.game.z, 1e-3f) << c.what;
  }
}

}  // namespace
}  // namespace vt
