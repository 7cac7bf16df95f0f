#pragma once

#include "platform/render/render_list.h"

namespace vt {

class Engine;

// The replay's other camera views, in the drawing alone: the ride's camera
// goes on as it was recorded (its place is part of the ride's results), and
// the drawn one sits where one of the ride's start views would put it,
// behind the same point on the same side. That point is where the ride's
// camera looks, at its own distance and height from it: the rider, or,
// once the rider has crashed for good, the crash site the camera stays on.
// Returns without a change for another view or outside a ride.
void placeReplayCamera(const Engine& engine, int view, RenderCamera& camera);

}  // namespace vt
