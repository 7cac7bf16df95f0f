#pragma once

#include <vector>

#include "platform/engine/engine.h"

namespace vt {

class Camera;
class MotobicleScript;

// The sense of speed, on the chase camera: its view widens a little as the
// rider nears top speed, and near it faint streaks fly past the edges of the
// view. It reads the rider's speed and touches only the camera's field of
// view and its own streaks; where the camera sits stays the chase camera's.
class SpeedFeel final : public Component {
  VT_COMPONENT(SpeedFeel)
 public:
  float baseFieldOfView = 60.0f;  // at the speed floor and below, degrees
  float widening = 8.0f;          // degrees more at top speed
  bool speedLines = true;

  void Start() override;
  void LateUpdate() override;
  void inspect(Inspector& in) override;

  // 0 at the speed floor, 1 at top speed, eased: what both effects follow.
  float pace() const { return pace_; }

 private:
  void placeLines(float shown);

  Ref<MotobicleScript> rider_;
  Ref<Camera> camera_;
  std::vector<ObjectRef> lines_;
  float pace_ = 0.0f;
  float travel_ = 0.0f;  // how far the streaks have flown toward the camera
  bool linesShown_ = false;
};

}  // namespace vt
