#include "ride/physics_tweaker.h"

#include "platform/engine/inspector.h"
#include "platform/physics/physics_bridge.h"

namespace vt {

void PhysicsTweaker::Update() { PhysicsBridge::of(engine()).setGravity(MyGravity); }

void PhysicsTweaker::inspect(Inspector& in) { in.field("MyGravity", MyGravity); }

}  // namespace vt
