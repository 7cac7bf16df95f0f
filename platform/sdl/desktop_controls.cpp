/*
 * Turns keys, mouse, touch and gamepad events into fingers on the touch tracker, steering state
 * and one-shot flags. handle runs per event and records what is held; acceleration runs once a
 * frame and makes one reading from the held keys, the drag and the stick. The keys, the mouse and
 * the gamepad each have their own finger id, so they can be down together without lifting one
 * another. menuCommandOf keeps no state and reads the same events on its own, so Space can be both
 * a menu press and a throttle.
 */
#include "platform/sdl/desktop_controls.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/input.h"

namespace vt {

namespace {

// Where the finger held by a key or the gamepad touches the screen.
constexpr glm::vec2 kHoldPoint{0.5f, 0.8f};

bool isThrottleKey(Key k) { return k == Key::Space || k == Key::W || k == Key::Up; }

}  // namespace

std::optional<MenuCommand> menuCommandOf(const InputEvent& e) {
  // Repeats are ignored, so a held arrow moves one step; releases give no command.
  if (e.type == InputEventType::KeyDown && !e.repeat) {
    switch (e.key) {
      case Key::Up: return MenuCommand::Up;
      case Key::Down: return MenuCommand::Down;
      case Key::Left: return MenuCommand::Left;
      case Key::Right: return MenuCommand::Right;
      case Key::Enter:
      case Key::Space: return MenuCommand::Press;
      case Key::Escape: return MenuCommand::Back;
      default: return std::nullopt;
    }
  }
  if (e.type == InputEventType::GamepadButtonDown) {
    switch (e.button) {
      case GamepadButton::DpadUp: return MenuCommand::Up;
      case GamepadButton::DpadDown: return MenuCommand::Down;
      case GamepadButton::DpadLeft: return MenuCommand::Left;
      case GamepadButton::DpadRight: return MenuCommand::Right;
      case GamepadButton::A: return MenuCommand::Press;
      case GamepadButton::B:
      case GamepadButton::Start: return MenuCommand::Back;
      default: return std::nullopt;
    }
  }
  return std::nullopt;
}

void DesktopControls::handle(const InputEvent& e, TouchTracker& touches) {
  switch (e.type) {
    case InputEventType::KeyDown:
      // Repeats must go before the count below, or a held Space would raise it many times and its
      // single release would not bring it back to zero.
      if (e.repeat) return;
      if (isThrottleKey(e.key)) {
        // The throttle keys share one finger, pressed by the first and lifted by the last: Space
        // then W counts 1, 2, and letting Space go leaves 1, so the finger stays down.
        if (throttleKeys_++ == 0) touches.fingerDown(kKeyFinger, kHoldPoint);
      } else if (e.key == Key::A || e.key == Key::Left) {
        left_ = true;
      } else if (e.key == Key::D || e.key == Key::Right) {
        right_ = true;
      } else if (e.key == Key::F3) {
        overlay_ = true;
      } else if (e.key == Key::Enter || e.key == Key::R) {
        enter_ = true;
      } else if (e.key == Key::M) {
        sound_ = true;
      } else if (e.key == Key::T) {
        dailyRide_ = true;
      }
      break;
    case InputEventType::KeyUp:
      if (isThrottleKey(e.key)) {
        // The test for above zero ignores a release whose press did not come through here, keeping
        // the count from going negative.
        if (throttleKeys_ > 0 && --throttleKeys_ == 0) touches.fingerUp(kKeyFinger, kHoldPoint);
      } else if (e.key == Key::A || e.key == Key::Left) {
        left_ = false;
      } else if (e.key == Key::D || e.key == Key::Right) {
        right_ = false;
      }
      break;
    case InputEventType::MouseDown:
      if (e.mouseButton == 1) {
        touches.fingerDown(kMouseFinger, e.position);
        // The drag is measured from where the button went down, so a press alone steers nothing.
        mouseDownX_ = e.position.x;
        steering_.setDrag(0.0f);
      }
      break;
    case InputEventType::MouseMove:
      // Movement counts only while the mouse finger is down; hovering neither touches nor steers.
      if (touches.isDown(kMouseFinger)) {
        touches.fingerMove(kMouseFinger, e.position);
        steering_.setDrag(e.position.x - mouseDownX_);
      }
      break;
    case InputEventType::MouseUp:
      if (e.mouseButton == 1) {
        touches.fingerUp(kMouseFinger, e.position);
        steering_.releaseDrag();
      }
      break;
    // Touch ids are passed on as they are, so they must stay clear of 100 to 102, which the keys,
    // mouse and gamepad use.
    case InputEventType::FingerDown: touches.fingerDown(kTouchFingerBase + e.fingerId, e.position); break;
    case InputEventType::FingerMove: touches.fingerMove(kTouchFingerBase + e.fingerId, e.position); break;
    case InputEventType::FingerUp: touches.fingerUp(kTouchFingerBase + e.fingerId, e.position); break;
    case InputEventType::GamepadButtonDown:
      // A and the right trigger share this flag and one finger, so pressing one while the other
      // holds does not put the finger down twice.
      if (e.button == GamepadButton::A && !padThrottle_) {
        padThrottle_ = true;
        touches.fingerDown(kPadFinger, kHoldPoint);
      } else if (e.button == GamepadButton::X) {
        enter_ = true;
      } else if (e.button == GamepadButton::Y) {
        dailyRide_ = true;
      }
      break;
    case InputEventType::GamepadButtonUp:
      if (e.button == GamepadButton::A && padThrottle_) {
        padThrottle_ = false;
        touches.fingerUp(kPadFinger, kHoldPoint);
      }
      break;
    case InputEventType::GamepadAxisMove:
      if (e.axis == GamepadAxis::TriggerRight) {
        // The trigger sends a stream of values, but only crossings of 0.3 matter: 0.1, 0.35, 0.6,
        // 0.2 presses at 0.35 and lifts at 0.2.
        const bool held = e.axisValue > 0.3f;
        if (held && !padThrottle_) touches.fingerDown(kPadFinger, kHoldPoint);
        if (!held && padThrottle_) touches.fingerUp(kPadFinger, kHoldPoint);
        padThrottle_ = held;
      }
      break;
    default: break;
  }
}

glm::vec3 DesktopControls::acceleration(float dt, float gamepadStickX, const glm::vec3* deviceAccel,
                                        float sensitivity) {
  // Left and right held together cancel out to 0.
  steering_.setKeys((right_ ? 1 : 0) - (left_ ? 1 : 0));
  const float x = steering_.step(dt, gamepadStickX, sensitivity);
  // The device's own reading is used only when neither the steering nor the stick is in play. step
  // has already run by then, so the steering state moves on in each frame either way.
  if (deviceAccel && !steering_.active() && std::abs(gamepadStickX) < 1e-3f) return *deviceAccel;
  return {x, 0.0f, -1.0f};
}

}  // namespace vt
