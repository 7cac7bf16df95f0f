#pragma once
// Traffic that keeps out of traffic. The car's own rules drive every car at
// its own speed and step it sideways into another lane without looking, so a
// faster car would run through a slower one ahead and a lane change could end
// inside another car. Three checks keep the bodies apart: a car closing on a
// slower car ahead in its lane drives at that car's speed, a lane change
// waits while the spot it moves to, or its way there, is taken, and a car the spawner places on
// a taken spot goes on along its lane to the first free one (else one of the
// two would stand dead until the other drew clear). Only cars with a solid
// box collider take part; the random draws of the spawner's and the car's
// rules are not touched.

#include <optional>

#include <glm/vec3.hpp>

#include "world/traffic_line.h"

namespace vt {

class CarScript;

// Where the car's solid box lies now, or nothing when it has none.
std::optional<CarFootprint> footprintOf(const CarScript& car);

// The speed the car may drive at this frame: its own, or less once it comes
// within a gap of a slower car ahead in its lane, so that it settles at that
// car's speed; none while it is inside that gap (a car placed level with
// another waits for it to draw clear).
float clearSpeed(const CarScript& car);

// Whether the car's box moved across to `x`, or on its way there from where
// it is now, would come within a gap of another car on the road.
bool spotTaken(const CarScript& car, float x);

// Where along the road the car, about to be placed at `at`, keeps a gap to
// every other car on the road: `at.z` itself when it does there, else the
// first z further along the lane where it does.
float clearPlacementZ(const CarScript& car, glm::vec3 at);

}  // namespace vt
