#pragma once

#include "platform/engine/object_ref.h"

namespace vt {

class Engine;
class MotobicleScript;

// The rider of the scene as a lookup finds it now: the Moto object's rider
// script, or none.
MotobicleScript* findRider(Engine& engine);

// The rider of the scene, for the parts that read it every frame: looked up
// by its object's name once and kept while it is the one a lookup would find
// (shown and not being destroyed), instead of a search every frame.
class RiderRef {
 public:
  MotobicleScript* get(Engine& engine);

 private:
  // The script lives as long as its object: one check of the object's id
  // stands for both.
  ObjectId object_;
  MotobicleScript* rider_ = nullptr;
};

}  // namespace vt
