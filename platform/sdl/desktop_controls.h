#pragma once

#include <optional>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/sdl/input_event.h"
#include "platform/ui/ui_focus.h"

namespace vt {

class TouchTracker;

// Turns window events into the game's input: the mouse and touch fingers
// become touches; Space, W and Up hold a finger on the screen; A/D and the
// arrows ramp the accelerometer's x to about ±0.5 g and back; a gamepad's
// left stick or a device accelerometer drive it directly.
// What a key or gamepad button does in a menu: the arrows and the D-pad
// move, Enter, Space and A press, Escape, B and Start go back.
std::optional<MenuCommand> menuCommandOf(const InputEvent& event);

class DesktopControls {
 public:
  // Finger ids the keys and the mouse use, apart from real touch fingers.
  static constexpr int kKeyFinger = 100;
  static constexpr int kMouseFinger = 101;
  static constexpr int kPadFinger = 102;
  static constexpr int kTouchFingerBase = 0;
  static constexpr float kKeyTilt = 0.5f;  // g at full key tilt
  static constexpr float kTiltRampPerSecond = 2.5f;

  void handle(const InputEvent& event, TouchTracker& touches);
  // Once a frame, before the touches are sampled: the accelerometer reading.
  glm::vec3 acceleration(float dt, float gamepadStickX, const glm::vec3* deviceAccel);

  bool overlayToggled() { return std::exchange(overlay_, false); }
  bool enterPressed() { return std::exchange(enter_, false); }
  bool soundToggled() { return std::exchange(sound_, false); }

 private:
  void holdKeyFinger(TouchTracker& touches);

  int throttleKeys_ = 0;  // how many of Space, W, Up are down
  bool padThrottle_ = false;
  bool left_ = false, right_ = false;
  float keyTilt_ = 0.0f;
  bool overlay_ = false;
  bool enter_ = false;
  bool sound_ = false;
};

}  // namespace vt
