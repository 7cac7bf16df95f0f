/*
 * Draws each active Blinker's object for the first period of every two: period 0.5 hides it from
 * 0.5 to 1.0.
 */
#include "platform/blinker.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/render_scene.h"

namespace vt {

void blinkAll(Engine& engine, double seconds) {
  engine.forEachActive<Blinker>([&](Blinker& b) {
    setDrawn(b.gameObject(), std::fmod(seconds, 2.0 * b.period) < b.period);
  });
}

}  // namespace vt
