#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class Image;
class MotobicleScript;

// The speed gauge: fills imageSpeed in proportion to the rider's speed, so
// top speed fills `max` of it. Not clamped: a speed past the top fills more.
class SpeedMeterScript final : public Component {
  VT_COMPONENT(SpeedMeterScript)
 public:
  Ref<Image> imageSpeed;
  static constexpr Field kFields[] = {VT_FIELD(imageSpeed)};
  // The share of the gauge's circle that top speed fills: the dial's full scale.
  static constexpr float kTopSpeedFill = 0.565f;

  void Start() override;
  void Update() override;

 private:
  Ref<MotobicleScript> motoScript;
  float max = kTopSpeedFill;  // the gauge picture's arc that top speed reaches
};

}  // namespace vt
