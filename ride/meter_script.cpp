#include "ride/meter_script.h"

#include <vector>

#include "platform/ui/ui.h"
#include "ride/motobicle_script.h"

namespace vt {

void MeterScript::Update() {
  const MotobicleScript* rider = rider_.get(engine());
  if (!rider) return;
  meter = rider->meter;

  tramNghin = meter / 100000;
  chucNghin = meter % 100000 / 10000;
  nghin = meter % 10000 / 1000;
  tram = meter % 1000 / 100;
  chuc = meter % 100 / 10;
  donVi = meter % 10;

  // Leading positions keep their picture until the number reaches them.
  int32_t digit = 0;
  switch (type) {
    case 0:
      if (meter < 100000) return;
      digit = tramNghin;
      break;
    case 1:
      if (meter < 10000) return;
      digit = chucNghin;
      break;
    case 2:
      if (meter < 1000) return;
      digit = nghin;
      break;
    case 3:
      if (meter < 100) return;
      digit = tram;
      break;
    case 4:
      if (meter < 10) return;
      digit = chuc;
      break;
    default: return;
  }
  // Past 999999 the top digit would leave 0..9; nothing has a picture for it.
  if (digit < 0 || digit > 9) return;
  if (Image* image = gameObject().getComponent<Image>()) image->sprite = sprites[static_cast<size_t>(digit)];
}

}  // namespace vt
