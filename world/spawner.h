#pragma once

#include <glm/vec3.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

// Every few seconds, makes a copy of `Target` somewhere along a line far
// below the scene's centre and throws it up and in toward x = 0 with a spin
// about z. The copies are the scene's: they fall back under gravity and are
// never removed here.
class Spawner final : public Component {
  VT_COMPONENT(Spawner)
 public:
  void Start() override;

  Prefab Target;  // needs a rigid body; unset: nothing is thrown
  glm::vec3 forceScale{1.0f};
  float minSpawnTime = 1.0f;
  float maxSpawnTime = 1.0f;
  float minYForceFraction = 1.0f;  // the vertical factor's upper bound is 3
  float minXForceFraction = 1.0f;  // the sideways factor's upper bound is 2
  static constexpr Field kFields[] = {VT_FIELD(Target),       VT_FIELD(forceScale),        VT_FIELD(minSpawnTime),
                                      VT_FIELD(maxSpawnTime), VT_FIELD(minYForceFraction), VT_FIELD(minXForceFraction)};

  Routine SpawnTarget();
};

}  // namespace vt
