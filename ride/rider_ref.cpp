#include "ride/rider_ref.h"

#include "platform/engine/engine.h"
#include "ride/motobicle_script.h"

namespace vt {

MotobicleScript* RiderRef::get(Engine& engine) {
  if (const GameObject* o = rider_.object(); o && !o->destroyPending() && o->activeInHierarchy()) return rider_.get();
  GameObject* moto = engine.find("Moto");
  rider_ = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  return rider_.get();
}

}  // namespace vt
