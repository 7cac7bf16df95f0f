#pragma once

#include <cstdint>

#include "platform/engine/object_ref.h"

namespace vt {

class Button;
class Engine;

// A key that stands for one of a screen's buttons, whatever device it came
// from (a keyboard's R or M, a gamepad's X).
enum class ButtonKey : uint8_t {
  RideAgain,  // the game-over panel's RIDE AGAIN
  Sound,      // the sound switch
  DailyRide,  // the main menu's RIDE OF THE DAY
};

// The buttons of the scene that keys press: a record in the engine's
// registry, made anew by the builder of each scene that has such buttons
// (it is no component, so no scene's objects or dump gain one). A scene
// without them leaves the last scene's record, whose handles read empty once
// that scene is gone.
struct ButtonKeys {
  Ref<Button> btPlay;       // the game-over panel's ride-again button
  Ref<Button> btSound;      // the screen's sound switch
  Ref<Button> btDailyRide;  // the main menu's ride of the day

  // The button `key` presses while it shows; null when it is hidden, on its
  // way out, destroyed or unset.
  Button* shownButton(ButtonKey key) const;
};

// A key press from any backend, handed over while the frame's input is
// sampled: it clicks the scene's button for the key, as a tap on it would.
// The sound key still flips the sound on a screen that shows no sound
// button, so it works everywhere; another key without its button does nothing.
void pressButtonKey(Engine& engine, ButtonKey key);

}  // namespace vt
