/*
 * Writes MyGravity to the engine's physics bridge again on every update.
 */
#include "ride/physics_tweaker.h"

#include "platform/physics/physics_bridge.h"

namespace vt {

void PhysicsTweaker::Update() { PhysicsBridge::of(engine()).setGravity(MyGravity); }

}  // namespace vt
