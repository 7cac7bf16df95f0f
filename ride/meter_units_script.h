#pragma once

#include <array>

#include "platform/engine/component.h"
#include "platform/render/sprite_atlas.h"
#include "ride/rider_ref.h"

namespace vt {

// The units digit of the distance counter, which none of the counter's
// positions shows: it follows the rider's meter once the distance is
// under way, so the counter reads whole meters.
class MeterUnitsScript final : public Component {
  VT_COMPONENT(MeterUnitsScript)
 public:
  std::array<SpriteId, 10> sprites{};
  void Update() override;

 private:
  RiderRef rider_;
};

}  // namespace vt
