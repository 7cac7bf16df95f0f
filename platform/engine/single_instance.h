#pragma once

#include "platform/engine/engine.h"

namespace vt {

// The rule of the game's long-lived components: the first of a class
// registers as its instance; a later copy, brought by another scene,
// destroys its own object and leaves the first registered. Either way the
// object survives scene loads. Call from Awake.
template <class T>
void registerSingleInstance(T& self, T*& instance) {
  if (instance == nullptr) {
    instance = &self;
  } else if (instance != &self) {
    self.engine().destroy(self.gameObject());
  }
  self.engine().keepAcrossLoads(self.gameObject());
}

}  // namespace vt
