#pragma once

#include "platform/engine/component.h"

namespace vt {

class Engine;

// Turns its object about its own y axis, for the eye only (coins, items).
// It has no per-frame hook: the renderer's backend turns every shown spinner
// just before it draws (spinAll), so thousands of passed coins cost nothing
// in a headless ride.
class Spinner final : public Component {
  VT_COMPONENT(Spinner)
 public:
  explicit Spinner(float degreesPerSecond = 180.0f) : degreesPerSecond(degreesPerSecond) {}
  float degreesPerSecond;
};

// Turns every shown spinner by `seconds` of its rate.
void spinAll(Engine& engine, float seconds);

}  // namespace vt
