/*
 * Measures one box around the vehicle and its rider, then builds both under a child shifted so
 * that the middle of the box's base sits at the root's origin. The root carries the turn and the
 * scale.
 */
#include "scenes/show_model.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "scenes/content_geometry.h"
#include "scenes/look_builder.h"

namespace vt {

GameObject& buildShowModel(Engine& e, const VehicleTemplate& t, const std::string& name) {
  glm::vec3 lo(1e9f), hi(-1e9f);
  for (const Look* look : {&t.look, &t.rider}) {
    for (size_t i = 0; i < look->size(); ++i) {
      const Bounds b = lookPartBounds(*look, i);
      lo = glm::min(lo, b.min);
      hi = glm::max(hi, b.max);
    }
  }
  // Height counts 1.6 times: a box 2 long and 1.5 high is scaled by 2.9 / 2.4, about 1.21.
  const glm::vec3 extent = hi - lo;
  // Long and tall models alike fit the turntable and the camera's view.
  const float scale = kShownLength / std::max({extent.x, extent.z, extent.y * 1.6f, 0.01f});
  GameObject& root = e.createObject(name);
  root.transform().setEulerAngles({0.0f, 125.0f, 0.0f});
  root.transform().setLocalScale(glm::vec3(scale));
  GameObject& model = e.createObject("Model", &root);
  model.transform().setLocalPosition({-(lo.x + hi.x) * 0.5f, -lo.y, -(lo.z + hi.z) * 0.5f});
  buildLook(e, t.look, model);
  if (!t.rider.empty()) buildLook(e, t.rider, model);
  return root;
}

}  // namespace vt
