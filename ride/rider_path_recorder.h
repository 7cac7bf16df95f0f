#pragma once

#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "ride/rider_path.h"
#include "ride/rider_ref.h"

namespace vt {

// Records the rider's path through the ride, a pose every few of the ride's
// frames (frames in which game time runs: a paused ride adds none), and at
// the fatal crash keeps it as the best of its vehicle and road when it went
// further than the kept one. It only reads the rider.
class RiderPathRecorder final : public Component {
  VT_COMPONENT(RiderPathRecorder)
 public:
  int32_t vehicle = 0;
  int32_t road = 0;
  int32_t frame = 0;      // the ride's frames so far
  bool stored = false;    // this ride's path became the best one
  bool finished = false;  // the ride ended: nothing more is recorded
  static constexpr Field kFields[] = {VT_FIELD(vehicle), VT_FIELD(road), VT_FIELD(frame), VT_FIELD(stored),
                                      VT_FIELD(finished)};

  void LateUpdate() override;

  const RiderPath& path() const { return path_; }

 private:
  RiderPath path_;
  RiderRef rider_;
};

}  // namespace vt
