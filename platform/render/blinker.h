#pragma once

#include "platform/engine/component.h"

namespace vt {

class Engine;

// Makes a shown light blink: its object's light and the meshes below it go
// on and off every `period` seconds. For the eye only, so like the spinner it
// has no per-frame hook: the backend calls blinkAll before it draws.
class Blinker final : public Component {
  VT_COMPONENT(Blinker)
 public:
  explicit Blinker(float period = 0.35f) : period(period) {}
  float period;
};

// Sets every shown blinker's phase from the unscaled clock.
void blinkAll(Engine& engine, double seconds);

}  // namespace vt
