#pragma once

#include "scenes/content.h"

namespace vt {

class Engine;

// The ride's recorder of the rider's path, and, when the player keeps the
// ghost on and a best path of this vehicle and road is kept, the ghost
// riding it: a translucent copy of the vehicle's look with no body. Both stay
// out of the dump and out of the physics: they change nothing of the ride.
void addRideGhost(Engine& engine, const Content& content, int vehicle, int road);

}  // namespace vt
