#include "platform/blinker.h"

#include <cmath>

#include "platform/engine.h"
#include "platform/mesh_renderer.h"

namespace vt {

namespace {

void setLit(GameObject& o, bool on) {
  for (const auto& c : o.components()) {
    if (auto* m = dynamic_cast<MeshRenderer*>(c.get())) m->enabled = on;
    if (auto* l = dynamic_cast<Light*>(c.get())) l->enabled = on;
  }
  for (Transform* child : o.transform().children()) setLit(child->gameObject(), on);
}

}  // namespace

void blinkAll(Engine& engine, double seconds) {
  engine.forEachActive<Blinker>([&](Blinker& b) {
    setLit(b.gameObject(), std::fmod(seconds, 2.0 * b.period) < b.period);
  });
}

}  // namespace vt
