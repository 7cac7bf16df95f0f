#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class Camera;
class MotobicleScript;
struct RenderList;

// The sense of speed, on the chase camera: its view widens a little as the
// rider nears top speed, and near it faint streaks fly past the edges of the
// view. It reads the rider's speed and touches only the camera's field of
// view; where the camera sits stays the chase camera's. The streaks are for
// the eye only: a draw adds them to its list (appendStreaks), so they are no
// objects of the scene and cost a headless ride nothing.
class SpeedFeel final : public Component {
  VT_COMPONENT(SpeedFeel)
 public:
  float baseFieldOfView = 60.0f;  // at the speed floor and below, degrees
  float widening = 8.0f;          // degrees more at top speed
  bool speedLines = true;
  static constexpr Field kFields[] = {VT_FIELD(baseFieldOfView), VT_FIELD(widening), VT_FIELD(speedLines)};

  void Start() override;
  void LateUpdate() override;

  // 0 at the speed floor, 1 at top speed, eased: what both effects follow.
  float pace() const { return pace_; }
  // The streaks as the camera sees them now, added to the list's meshes.
  void appendStreaks(RenderList& list) const;

 private:
  Ref<MotobicleScript> rider_;
  Ref<Camera> camera_;
  float pace_ = 0.0f;
  float travel_ = 0.0f;  // how far the streaks have flown toward the camera
};

}  // namespace vt
