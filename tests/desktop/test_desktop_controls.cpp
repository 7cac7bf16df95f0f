/*
 * Feeds hand-made key, mouse and pad events to the desktop controls and checks the two things that
 * come out: touches, as if a finger lay on a phone's screen, and a tilt, as if the phone were
 * leaned. Events go in through handle(); the tracker turns them into touch phases once a frame,
 * and each acceleration() call moves the tilt on by dt, so in these tests the number of calls is
 * the time that passes. Menu commands come from a free function that needs no controls object.
 */
#include <gtest/gtest.h>

#include "platform/engine/input.h"
#include "platform/sdl/desktop_controls.h"

namespace vt {
namespace {

InputEvent key(InputEventType type, Key k, bool repeat = false) {
  InputEvent e;
  e.type = type;
  e.key = k;
  e.repeat = repeat;
  return e;
}

// Each call is a new frame for the tracker, so asking twice gives two answers: "began", then
// "stationary". The phases are joined without a gap, so two fingers would read "beganbegan" and
// fail the comparison.
std::string phases(TouchTracker& t) {
  std::vector<Touch> touches;
  t.beginFrame(touches);
  std::string s;
  for (const Touch& touch : touches) s += touchPhaseName(touch.phase);
  return s.empty() ? "none" : s;
}

TEST(DesktopControls, AHeldThrottleKeyIsOneFingerThatBeginsRestsAndEnds) {
  DesktopControls c;
  TouchTracker t;
  c.handle(key(InputEventType::KeyDown, Key::Space), t);
  EXPECT_EQ(phases(t), "began");
  c.handle(key(InputEventType::KeyDown, Key::Space, true), t);  // auto-repeat adds nothing
  EXPECT_EQ(phases(t), "stationary");
  c.handle(key(InputEventType::KeyDown, Key::W), t);  // a second throttle key is the same finger
  EXPECT_EQ(phases(t), "stationary");
  // W is still down, so the finger stays; only letting go of the last throttle key ends it.
  c.handle(key(InputEventType::KeyUp, Key::Space), t);
  EXPECT_EQ(phases(t), "stationary");
  c.handle(key(InputEventType::KeyUp, Key::W), t);
  EXPECT_EQ(phases(t), "ended");
  // An ended touch is reported for one frame and then gone.
  EXPECT_EQ(phases(t), "none");
}

TEST(DesktopControls, TheMouseButtonIsAFinger) {
  DesktopControls c;
  TouchTracker t;
  InputEvent down;
  down.type = InputEventType::MouseDown;
  down.mouseButton = 1;
  c.handle(down, t);
  EXPECT_EQ(phases(t), "began");
  // The move keeps the press's position and still counts as moved.
  InputEvent move = down;
  move.type = InputEventType::MouseMove;
  c.handle(move, t);
  EXPECT_EQ(phases(t), "moved");
  InputEvent up = down;
  up.type = InputEventType::MouseUp;
  c.handle(up, t);
  EXPECT_EQ(phases(t), "ended");
}

TEST(DesktopControls, SteeringKeysBuildTheTiltAndLetItFallBack) {
  DesktopControls c;
  TouchTracker t;
  const float dt = 1.0f / 60.0f;
  c.handle(key(InputEventType::KeyDown, Key::D), t);
  const float first = c.acceleration(dt, 0.0f, nullptr).x;
  EXPECT_GT(first, 0.0f);
  EXPECT_LT(first, 0.05f);  // built up, not a jump
  float x = first;
  // 14 more calls after the first make 15 equal steps.
  for (int i = 0; i < 14; ++i) x = c.acceleration(dt, 0.0f, nullptr).x;
  EXPECT_NEAR(x, 15.0f * first, 1e-4f);  // in proportion to the hold
  // By now 75 calls, or 1.25 s of holding, have passed, and the tilt rests at its limit.
  for (int i = 0; i < 60; ++i) x = c.acceleration(dt, 0.0f, nullptr).x;
  EXPECT_NEAR(x, SteeringTilt::kMaxTilt, 1e-4f);
  c.handle(key(InputEventType::KeyUp, Key::D), t);
  // Six frames are 0.1 s of falling.
  for (int i = 0; i < 6; ++i) x = c.acceleration(dt, 0.0f, nullptr).x;
  EXPECT_NEAR(x, SteeringTilt::kMaxTilt - 6.0f * SteeringTilt::kFallPerSecond * dt, 1e-4f);
  for (int i = 0; i < 6; ++i) x = c.acceleration(dt, 0.0f, nullptr).x;
  // Compared exactly: the fall must stop at zero and not swing past it to the other side.
  EXPECT_EQ(x, 0.0f);  // released, it falls back and stops there
  c.handle(key(InputEventType::KeyDown, Key::Left), t);
  for (int i = 0; i < 120; ++i) x = c.acceleration(dt, 0.0f, nullptr).x;
  EXPECT_NEAR(x, -SteeringTilt::kMaxTilt, 1e-4f);
  // The sensitivity scales what the keys give.
  EXPECT_NEAR(c.acceleration(dt, 0.0f, nullptr, 1.5f).x, -1.5f * SteeringTilt::kMaxTilt, 1e-4f);
  // A stick or a device accelerometer takes over when the keys rest.
  c.handle(key(InputEventType::KeyUp, Key::Left), t);
  // Two seconds at rest let the keys' tilt fall to zero first, so that only the stick is measured
  // below.
  for (int i = 0; i < 120; ++i) c.acceleration(dt, 0.0f, nullptr);
  // At normal sensitivity the stick's value is halved: 0.6 gives 0.3, and a sensitivity of 2 gives
  // 0.6.
  EXPECT_NEAR(c.acceleration(dt, 0.6f, nullptr).x, 0.3f, 1e-4f);
  EXPECT_NEAR(c.acceleration(dt, 0.6f, nullptr, 2.0f).x, 0.6f, 1e-4f);
  const glm::vec3 device(0.2f, 0.1f, -0.9f);
  // The device's vector comes back unchanged on all three axes.
  EXPECT_EQ(c.acceleration(dt, 0.0f, &device), device);
}

TEST(DesktopControls, TheMouseSteersByHowFarItIsDraggedSidewaysWithTheButtonHeld) {
  DesktopControls c;
  TouchTracker t;
  const float dt = 1.0f / 60.0f;
  InputEvent e;
  e.type = InputEventType::MouseMove;
  e.position = {0.7f, 0.5f};
  c.handle(e, t);  // no button: no drag
  EXPECT_EQ(c.acceleration(dt, 0.0f, nullptr).x, 0.0f);
  e.type = InputEventType::MouseDown;
  e.mouseButton = 1;
  // The press at x = 0.7 is the point the drag is measured from.
  c.handle(e, t);
  EXPECT_EQ(phases(t), "began");  // the held button also accelerates
  // Each row is a distance from the press, not from the row before: the third gives a quarter tilt
  // to the left although the mouse was right of the press until then. Unlike the keys, the drag
  // gives its full tilt in a single call.
  const struct {
    float x, y;
    float tilt;
  } moves[] = {
      {0.7f + SteeringTilt::kDragForMaxTilt / 2, 0.5f, SteeringTilt::kMaxTilt / 2},
      {0.7f + SteeringTilt::kDragForMaxTilt / 2, 0.1f, SteeringTilt::kMaxTilt / 2},  // up and down do not steer
      {0.7f - SteeringTilt::kDragForMaxTilt / 4, 0.5f, -SteeringTilt::kMaxTilt / 4},
      {0.0f, 0.5f, -SteeringTilt::kMaxTilt},  // held at the limit
  };
  e.type = InputEventType::MouseMove;
  for (const auto& m : moves) {
    e.position = {m.x, m.y};
    c.handle(e, t);
    EXPECT_NEAR(c.acceleration(dt, 0.0f, nullptr).x, m.tilt, 1e-4f) << m.x << "," << m.y;
  }
  e.type = InputEventType::MouseUp;
  c.handle(e, t);
  // A single frame already takes some of the tilt away, but the drop is gradual, as with the keys.
  float x = c.acceleration(dt, 0.0f, nullptr).x;
  EXPECT_GT(x, -SteeringTilt::kMaxTilt);  // let go, it falls back
  for (int i = 0; i < 30; ++i) x = c.acceleration(dt, 0.0f, nullptr).x;
  EXPECT_EQ(x, 0.0f);
}

TEST(DesktopControls, MenuKeysAndPadButtonsMapToMenuCommands) {
  auto pad = [](GamepadButton b) {
    InputEvent e;
    e.type = InputEventType::GamepadButtonDown;
    e.button = b;
    return e;
  };
  // An empty command means the event does nothing in a menu. Space is both throttle and press,
  // while W is throttle only. Escape counts when it goes down and not when it comes up, so one
  // stroke goes back one step.
  const struct {
    InputEvent event;
    std::optional<MenuCommand> command;
  } cases[] = {
      {key(InputEventType::KeyDown, Key::Up), MenuCommand::Up},
      {key(InputEventType::KeyDown, Key::Left), MenuCommand::Left},
      {key(InputEventType::KeyDown, Key::Space), MenuCommand::Press},
      {key(InputEventType::KeyDown, Key::Enter), MenuCommand::Press},
      {key(InputEventType::KeyDown, Key::Escape), MenuCommand::Back},
      {key(InputEventType::KeyDown, Key::Down, true), std::nullopt},  // a held key does not run down a menu
      {key(InputEventType::KeyUp, Key::Escape), std::nullopt},
      {key(InputEventType::KeyDown, Key::W), std::nullopt},
      {pad(GamepadButton::DpadRight), MenuCommand::Right},
      {pad(GamepadButton::A), MenuCommand::Press},
      {pad(GamepadButton::B), MenuCommand::Back},
      {pad(GamepadButton::Start), MenuCommand::Back},
      {pad(GamepadButton::X), std::nullopt},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(menuCommandOf(cases[i].event), cases[i].command) << i;
}

}  // namespace
}  // namespace vt
