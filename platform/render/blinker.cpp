/*
 * Blinks objects by the clock alone, so equal periods stay in step.
 */
#include "platform/render/blinker.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render/render_scene.h"

namespace vt {

void blinkAll(Engine& engine, double seconds) {
  // With period 0.35, drawn at 0.2 s, hidden at 0.5 s.
  engine.forEachActive<Blinker>(
      [&](Blinker& b) { setDrawn(b.gameObject(), std::fmod(seconds, 2.0 * b.period) < b.period); });
}

}  // namespace vt
