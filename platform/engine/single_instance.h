#pragma once

#include <utility>

#include "platform/engine/engine.h"

namespace vt {

// The rule of the game's long-lived components: the first of a class in an
// engine registers as its instance, in the engine's registry; a later copy,
// brought by another scene, destroys its own object and leaves the first
// registered. Either way the object survives scene loads. Call from Awake.
// True when `self` registered by this call.
template <class T>
bool registerSingleInstance(T& self) {
  Engine& engine = self.engine();
  T*& instance = engine.registry().template instance<T>();
  const bool registered = instance == nullptr;
  if (registered) {
    instance = &self;
  } else if (instance != &self) {
    engine.destroy(self.gameObject());
  }
  engine.keepAcrossLoads(self.gameObject());
  return registered;
}

// Call from OnDestroy: the registered one empties its place, a copy leaves it
// alone. True when `self` was the registered one.
template <class T>
bool unregisterSingleInstance(T& self) {
  Registry& registry = self.engine().registry();
  if (std::as_const(registry).template instance<T>() != &self) return false;
  registry.template instance<T>() = nullptr;
  return true;
}

// Where the engine keeps its registered T, for a component that reads it
// every frame: the place never moves, so a reader resolves it once (in Awake)
// and then reads it as cheaply as a pointer of its own. Empty until one
// registers, and again once it is destroyed.
template <class T>
T* const& singleInstancePlace(Engine& engine) {
  return engine.registry().template instance<T>();
}

}  // namespace vt
