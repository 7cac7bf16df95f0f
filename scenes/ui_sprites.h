#pragma once
// The screens' small pictures, painted once per game: every scene load
// rebuilds its interface, and the atlas would otherwise grow with each.

#include <functional>

#include <glm/glm.hpp>

#include "platform/render/sprite_atlas.h"

namespace vt {

struct UiSprites {
  SpriteId coin = 0;      // a gold coin
  SpriteId soundOn = 0;   // a speaker with waves
  SpriteId soundOff = 0;  // a speaker struck through
  SpriteId heart = 0;     // the lives display
  SpriteId pause = 0;     // two bars
};

// Paints a picture by coverage: `shape` gives, for a point in 0..1 across
// and down (y down), the colour with its opacity.
RgbaImage paintPicture(glm::ivec2 size, const std::function<glm::vec4(glm::vec2)>& shape);

// Paints the pictures into the atlas at the first call; later calls return them.
const UiSprites& uiSprites(SpriteAtlas& atlas, UiSprites& cache);

}  // namespace vt
