#pragma once

#include <glm/vec3.hpp>

#include "platform/render/render_list.h"

namespace vt {

class Engine;

// The replay's other camera views, in the drawing alone: the ride's camera
// goes on as it was recorded (its place is part of the ride's results), and
// the drawn one sits where one of the ride's start views would put it,
// behind the rider on the side the ride's camera is turned to. Once the
// rider has crashed for good it stays put, as the ride's camera does.
class ReplayCamera {
 public:
  // Moves `camera` to `view` (0 .. CameraScript::kViewCount-1); leaves it as
  // it is for another value or outside a ride.
  void place(const Engine& engine, int view, RenderCamera& camera);

 private:
  glm::vec3 rider_{0.0f};  // where the rider was when the ride's camera last followed it
  bool followed_ = false;
};

}  // namespace vt
