/*
 * Spins a wheel each frame: speed 150 over 0.02 s turns it 6 degrees.
 */
#include "ride/banh_xe_script.h"

#include "ride/motobicle_script.h"

namespace vt {

void BanhXeScript::Update() {
  const MotobicleScript* rider = rider_.get(engine());
  if (!rider) return;
  transform().rotate({rider->speed * 2.0f * engine().time().deltaTime, 0.0f, 0.0f});
}

}  // namespace vt
