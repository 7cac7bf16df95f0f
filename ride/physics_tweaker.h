#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

// Holds the physics world's gravity at MyGravity, every frame, whatever
// else set it.
class PhysicsTweaker final : public Component {
  VT_COMPONENT(PhysicsTweaker)
 public:
  glm::vec3 MyGravity{0.0f, -9.81f, 0.0f};
  static constexpr Field kFields[] = {VT_FIELD(MyGravity)};

  void Update() override;
};

}  // namespace vt
