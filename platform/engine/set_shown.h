#pragma once

#include "platform/engine/game_object.h"
#include "platform/engine/object_ref.h"

namespace vt {

// Shows or hides the object behind a handle; an empty handle (a reference
// the scene left unset, or a destroyed object) is left alone.
inline void setShown(const ObjectRef& object, bool shown) {
  if (GameObject* o = object.get()) o->setActive(shown);
}
template <class T>
void setShown(const Ref<T>& component, bool shown) {
  setShown(ObjectRef(component.object()), shown);
}

}  // namespace vt
