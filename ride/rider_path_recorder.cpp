/*
 * Samples the rider's place, rotation and speed every framesPerPose counted frames, and on death
 * closes the path with its distance and hands it to keepIfLonger once.
 */
#include "ride/rider_path_recorder.h"

#include "ride/best_rider_paths.h"
#include "ride/motobicle_script.h"

namespace vt {

void RiderPathRecorder::LateUpdate() {
  if (finished || engine().time().deltaTime <= 0.0f) return;
  const MotobicleScript* rider = rider_.get(engine());
  if (!rider) return;
  if (frame % path_.framesPerPose == 0 && path_.poses.size() < kMaxRiderPoses) {
    const Transform& body = rider->transform();
    path_.poses.push_back({body.position(), body.rotation(), rider->speed});
  }
  ++frame;
  // Tested after sampling, so the crash frame can still add a pose.
  if (!rider->die) return;
  finished = true;
  path_.distance = rider->meter;
  stored = keepIfLonger(engine(), vehicle, road, path_);
}

}  // namespace vt
