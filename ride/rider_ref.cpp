/*
 * Finds the rider by object name, and caches it until its object stops resolving, is being
 * destroyed or is hidden.
 */
#include "ride/rider_ref.h"

#include "platform/engine/engine.h"
#include "ride/motobicle_script.h"

namespace vt {

MotobicleScript* RiderRef::get(Engine& engine) {
  // The id is checked first, so a pointer whose object is gone isn't returned.
  if (const GameObject* o = engine.resolve(object_); o && !o->destroyPending() && o->activeInHierarchy()) return rider_;
  rider_ = findRider(engine);
  object_ = rider_ ? rider_->gameObject().id() : ObjectId{};
  return rider_;
}

MotobicleScript* findRider(Engine& engine) {
  const GameObject* moto = engine.find("Moto");
  return moto ? moto->getComponent<MotobicleScript>() : nullptr;
}

}  // namespace vt
