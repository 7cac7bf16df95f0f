#pragma once

#include <cstdint>

#include "platform/engine/component.h"

namespace vt {

class Button;
class Engine;

// A key that stands for one of a screen's buttons, whatever device it came
// from (a keyboard's R or M, a gamepad's X).
enum class ButtonKey : uint8_t {
  RideAgain,  // the game-over panel's RIDE AGAIN
  Sound,      // the sound switch
};

// The buttons of a scene that keys press, set by the scene's builder. Scenes
// with none of these buttons go without it.
class ButtonKeys final : public Component {
  VT_COMPONENT(ButtonKeys)
 public:
  Ref<Button> btPlay;   // the game-over panel's ride-again button
  Ref<Button> btSound;  // the screen's sound switch

  // The button `key` presses while it shows; null when it is hidden, on its
  // way out, destroyed or unset.
  Button* shownButton(ButtonKey key) const;
  void inspect(Inspector& in) override;
};

// A key press from any backend, handed over while the frame's input is
// sampled: it clicks the scene's button for the key, as a tap on it would.
// The sound key still flips the sound on a screen that shows no sound
// button, so it works everywhere; another key without its button does nothing.
void pressButtonKey(Engine& engine, ButtonKey key);

}  // namespace vt
