/*
 * Finds the rider once in Start; Update then sets the gauge's fill from its speed, so half of top
 * speed gives 0.2825.
 */
#include "ride/speed_meter_script.h"

#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"
#include "ride/rider_ref.h"

namespace vt {

void SpeedMeterScript::Start() { motoScript = findRider(engine()); }

void SpeedMeterScript::Update() {
  const MotobicleScript* rider = motoScript.get();
  Image* gauge = imageSpeed.get();
  if (!rider || !gauge) return;
  gauge->fillAmount = rider->speed / rider->speedMax * max;
}

}  // namespace vt
