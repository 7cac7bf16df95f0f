/*
 * Looks the drawing camera up afresh on each call, caching nothing.
 */
#include "platform/render/mesh_renderer.h"

#include "platform/engine/engine.h"

namespace vt {

const Camera* Camera::main(const Engine& engine) {
  const Camera* found = nullptr;
  engine.forEachActive<Camera>([&](const Camera& c) {
    // The null test keeps later matches from replacing the first.
    if (found == nullptr && c.enabled) found = &c;
  });
  return found;
}

}  // namespace vt
