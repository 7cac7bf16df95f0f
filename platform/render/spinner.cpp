#include "platform/render/spinner.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace vt {

void SpinForDraw::turn(Engine& engine, double seconds) {
  turned_.clear();
  engine.forEachActive<Spinner>([&](Spinner& s) {
    if (!s.enabled) return;
    Transform& t = s.transform();
    // Spinners along the road are out of step with each other, as if each
    // began turning when it was laid.
    const glm::vec3 at = t.position();
    const double degrees = std::fmod(s.degreesPerSecond * seconds + 37.0 * (at.x + at.z), 360.0);
    turned_.emplace_back(&t, t.localRotation());
    t.setLocalRotation(t.localRotation() *
                       glm::angleAxis(glm::radians(static_cast<float>(degrees)), glm::vec3(0.0f, 1.0f, 0.0f)));
  });
}

void SpinForDraw::restore() {
  for (auto it = turned_.rbegin(); it != turned_.rend(); ++it) it->first->setLocalRotation(it->second);
  turned_.clear();
}

}  // namespace vt
