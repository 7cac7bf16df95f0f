#pragma once

#include "platform/engine/component.h"
#include "ride/rider_ref.h"

namespace vt {

// The head-up display's coin count beside the distance: the coins the rider
// has taken in this ride so far, before the vehicle's multiplier.
class RideCoinsText final : public Component {
  VT_COMPONENT(RideCoinsText)
 public:
  void Update() override;

 private:
  RiderRef rider_;
  int32_t shown_ = -1;
};

}  // namespace vt
