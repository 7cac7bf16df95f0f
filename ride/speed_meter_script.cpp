#include "ride/speed_meter_script.h"

#include "platform/engine/inspector.h"
#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"

namespace vt {

void SpeedMeterScript::Start() {
  const GameObject* moto = engine().find("Moto");
  motoScript = moto ? moto->getComponent<MotobicleScript>() : nullptr;
}

void SpeedMeterScript::Update() {
  const MotobicleScript* rider = motoScript.get();
  Image* gauge = imageSpeed.get();
  if (!rider || !gauge) return;
  gauge->fillAmount = rider->speed / rider->speedMax * max;
}

void SpeedMeterScript::inspect(Inspector& in) { in.field("imageSpeed", imageSpeed); }

}  // namespace vt
