#pragma once
// The power-ups' icons for the ride screen, painted at run time in the items'
// own colours and shapes: the bonus a gold shield, the magnet a red horseshoe
// with silver tips, the orb a blue ball in a pale ring.

#include "platform/render/render_list.h"

namespace vt {

enum class PowerUpIcon { Shield, Magnet, Orb };

RgbaImage paintPowerUpIcon(PowerUpIcon icon, int size = 64);

}  // namespace vt
