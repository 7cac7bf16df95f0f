#pragma once

#include "platform/render/render_list.h"

namespace vt::desktop_test {

// Colours the picture checks look for.
inline constexpr glm::vec3 kRoadGrey{0.36f, 0.37f, 0.40f};

// A road scene as a ride would show it: three lanes with markings, barriers,
// grass and trees, traffic, a row of coins, a ramp, exhaust puffs and a
// dashboard. Everything sits `zAhead` metres along the road; all coordinates
// are multiples of 1/64, so up to 2^16 they stay exact in float and a far
// scene is the same scene, only moved.
RenderList makeRoadScene(float zAhead, int coinCount = 6, TextureId gauge = 0);

// A white ring on transparency: the dial the dashboard fills radially.
RgbaImage makeGaugeImage(int size);

}  // namespace vt::desktop_test
