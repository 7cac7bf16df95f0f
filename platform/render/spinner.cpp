#include "platform/render/spinner.h"

#include "platform/engine/engine.h"

namespace vt {

void spinAll(Engine& engine, float seconds) {
  engine.forEachActive<Spinner>([&](Spinner& s) {
    if (s.enabled) s.transform().rotate({0.0f, s.degreesPerSecond * seconds, 0.0f});
  });
}

}  // namespace vt
