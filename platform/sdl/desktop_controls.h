#pragma once

#include <optional>
#include <utility>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/engine/steering_tilt.h"
#include "platform/sdl/input_event.h"
#include "platform/ui/ui_focus.h"

namespace vt {

class TouchTracker;

// Turns window events into the game's input: the mouse and touch fingers
// become touches; Space, W and Up hold a finger on the screen; A/D and the
// arrows, the mouse dragged sideways with its button held, and a gamepad's
// left stick tilt the accelerometer's x (SteeringTilt); a device
// accelerometer drives it directly while none of them steers.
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

  void handle(const InputEvent& event, TouchTracker& touches);
  // Once a frame, before the touches are sampled: the accelerometer reading.
  // `sensitivity` scales the keys, the drag and the stick (1 as shipped).
  glm::vec3 acceleration(float dt, float gamepadStickX, const glm::vec3* deviceAccel, float sensitivity = 1.0f);

  bool overlayToggled() { return std::exchange(overlay_, false); }
  bool enterPressed() { return std::exchange(enter_, false); }
  bool soundToggled() { return std::exchange(sound_, false); }
  // T or a gamepad's Y: the main menu's ride of the day.
  bool dailyRidePressed() { return std::exchange(dailyRide_, false); }

 private:
  void holdKeyFinger(TouchTracker& touches);

  int throttleKeys_ = 0;  // how many of Space, W, Up are down
  bool padThrottle_ = false;
  bool left_ = false, right_ = false;
  float mouseDownX_ = 0.0f;  // where the button went down, in window widths
  SteeringTilt steering_;
  bool overlay_ = false;
  bool enter_ = false;
  bool sound_ = false;
  bool dailyRide_ = false;
};

}  // namespace vt
