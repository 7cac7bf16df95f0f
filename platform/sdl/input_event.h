#pragma once
// Input as the desktop window reports it, free of SDL types so the engine
// layer can consume it without the SDL headers.

#include <cstdint>

#include <glm/vec2.hpp>

namespace vt {

// The keys the game and its debug tools care about; everything else is Unknown.
enum class Key : std::uint8_t {
  Unknown,
  Left,
  Right,
  Up,
  Down,
  A,
  D,
  W,
  S,
  P,
  M,
  R,
  C,
  T,
  Minus,  // also the keypad's
  Plus,   // the key of = and +, also the keypad's
  LeftBracket,
  RightBracket,
  Space,
  Enter,
  Escape,
  Backspace,
  Tab,
  F1,
  F2,
  F3,
  F12,
};

enum class GamepadAxis : std::uint8_t { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Unknown };

enum class GamepadButton : std::uint8_t {
  A,
  B,
  X,
  Y,
  Back,
  Start,
  LeftShoulder,
  RightShoulder,
  DpadUp,
  DpadDown,
  DpadLeft,
  DpadRight,
  Unknown,
};

enum class InputEventType : std::uint8_t {
  KeyDown,
  KeyUp,
  MouseDown,
  MouseUp,
  MouseMove,
  FingerDown,
  FingerUp,
  FingerMove,
  GamepadAxisMove,
  GamepadButtonDown,
  GamepadButtonUp,
  FocusLost,
  FocusGained,
  Minimised,
  Restored,
  Resized,
  Quit,
};

// One event; only the fields its type names are meaningful.
struct InputEvent {
  InputEventType type = InputEventType::Quit;
  Key key = Key::Unknown;    // KeyDown, KeyUp
  bool repeat = false;       // KeyDown held long enough to auto-repeat
  int mouseButton = 0;       // 1 left, 2 middle, 3 right
  int fingerId = 0;          // small and reused: the lowest id free when the finger went down
  glm::vec2 position{0.0f};  // mouse and fingers, 0..1 across the window, origin top-left
  GamepadAxis axis = GamepadAxis::Unknown;
  float axisValue = 0.0f;  // sticks -1..1 (y down is positive), triggers 0..1
  GamepadButton button = GamepadButton::Unknown;
  glm::ivec2 drawableSize{0};  // Resized: the new size in pixels
};

}  // namespace vt
