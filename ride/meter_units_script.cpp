/*
 * Puts the meter's last digit on this object's Image, 1234 showing 4.
 */
#include "ride/meter_units_script.h"

#include "platform/engine/engine.h"
#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"

namespace vt {

void MeterUnitsScript::Update() {
  const MotobicleScript* rider = rider_.get(engine());
  Image* image = gameObject().getComponent<Image>();
  // A negative remainder would index outside the ten sprites.
  if (!rider || !image || rider->meter < 0) return;
  image->sprite = sprites[static_cast<size_t>(rider->meter % 10)];
  image->colour.a = 1.0f;
}

}  // namespace vt
