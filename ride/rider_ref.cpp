#include "ride/rider_ref.h"

#include "platform/engine/engine.h"
#include "ride/motobicle_script.h"

namespace vt {

MotobicleScript* RiderRef::get(Engine& engine) {
  if (const GameObject* o = rider_.object(); o && !o->destroyPending() && o->activeInHierarchy()) return rider_.get();
  rider_ = findRider(engine);
  return rider_.get();
}

MotobicleScript* findRider(Engine& engine) {
  const GameObject* moto = engine.find("Moto");
  return moto ? moto->getComponent<MotobicleScript>() : nullptr;
}

}  // namespace vt
