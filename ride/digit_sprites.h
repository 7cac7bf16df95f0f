#pragma once
// The digit pictures of the distance counter, painted at start-up: seven
// rounded segments in white with a dark outline on a clear background.

#include <array>

#include "platform/render/render_list.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

inline constexpr int kDigitWidth = 40;
inline constexpr int kDigitHeight = 64;

// digit 0..9; any other value paints a blank picture.
RgbaImage paintDigit(int digit, int width = kDigitWidth, int height = kDigitHeight);

// Paints 0..9 and registers them; the result is indexed by digit.
std::array<SpriteId, 10> makeDigitSprites(SpriteAtlas& atlas);

}  // namespace vt
