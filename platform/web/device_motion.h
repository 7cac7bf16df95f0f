#pragma once

#include <glm/vec3.hpp>

namespace vt {

// A browser's devicemotion reading in the game's convention. The browser
// gives `accelerationIncludingGravity` in m/s^2 along the device's own axes
// (x right and y up in its natural orientation, z out of the screen), as the
// reaction to gravity: face up it reads (0, 0, +9.81). The game reads the
// pull of gravity in g along the screen as it is turned now: face up
// (0, 0, -1), and x is the screen's right whichever way the phone is held.
// `screenAngleDegrees` is `screen.orientation.angle` (0, 90, 180, 270; -90
// as the older `window.orientation` gives it is 270), the angle the screen's
// content is turned counter-clockwise against the device.
glm::vec3 gameAccelerationOfMotion(glm::vec3 includingGravity, int screenAngleDegrees);

// The standard gravity the browser's metres per second squared are divided by.
inline constexpr float kStandardGravity = 9.80665f;

}  // namespace vt
