#pragma once

#include <cstdint>

#include <glm/vec2.hpp>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class Button;

// The ride camera: follows "Moto" from behind and above, looking at it, in
// one of three views that the switch button cycles. The view is stored under
// "cameraPosition" for the next ride. It stops where it is once the rider dies.
class CameraScript final : public Component {
  VT_COMPONENT(CameraScript)
 public:
  ObjectRef target;        // the vehicle followed; set at start
  float distance = 10.0f;  // half the distance behind the vehicle
  float height = 5.0f;     // above the vehicle
  Ref<Button> switchCameraButton;
  int32_t typePosition = 0;  // the view, 0..2; another stored value keeps the construction distances
  static constexpr Field kFields[] = {VT_FIELD(target), VT_FIELD(distance), VT_FIELD(height),
                                      VT_FIELD(switchCameraButton), VT_FIELD(typePosition)};

  void Start() override;
  void LateUpdate() override;

  void TaskOnClick();
  // Applies the current view's starting distance and height again.
  void BeginPosition();

  // The views a ride can start in, for a watcher that draws the ride from
  // another one (a replay); x is the distance, y the height.
  static constexpr int kViewCount = 3;
  static glm::vec2 startOfView(int view);

 private:
  float rotationDamping = 3.0f;  // yaw interpolation rate, per second
};

}  // namespace vt
