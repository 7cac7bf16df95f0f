#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "ride/rider_path.h"

namespace vt {

// A past ride's rider, riding its path again beside the player: its object
// takes the path's pose at each of the ride's frames (counted as the
// recorder counts them, so both stand still in a pause) and turns its
// wheels with the path's speed. It has no body and reads nothing of the
// ride; when the path ends it is hidden.
class GhostRider final : public Component {
  VT_COMPONENT(GhostRider)
 public:
  explicit GhostRider(RiderPath path = {}) : path_(std::move(path)) {}

  int32_t frame = 0;  // the ride's frames so far
  bool ended = false;
  std::vector<ObjectRef> wheels;  // turned about their own x axis, as the rider's are
  static constexpr Field kFields[] = {VT_FIELD(frame), VT_FIELD(ended), VT_FIELD(wheels)};

  void Start() override;
  void LateUpdate() override;

  const RiderPath& path() const { return path_; }

 private:
  std::optional<RiderPose> takePose();
  RiderPath path_;
};

}  // namespace vt
