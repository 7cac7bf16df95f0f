#include "ride/physics_tweaker.h"

#include "platform/physics/physics_bridge.h"

namespace vt {

void PhysicsTweaker::Update() { engine().physics().setGravity(MyGravity); }

}  // namespace vt
