#pragma once

#include "platform/engine/engine.h"
#include "ride/rider_ref.h"

namespace vt {

// A wheel of a vehicle template: turns about its own x axis with the rider's
// speed, 2 degrees a second per unit of speed.
class BanhXeScript final : public Component {
  VT_COMPONENT(BanhXeScript)
 public:
  void Update() override;

 private:
  RiderRef rider_;
};

}  // namespace vt
