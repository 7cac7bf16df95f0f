#pragma once

#include "platform/engine/engine.h"
#include "platform/render/sprite_atlas.h"

namespace vt {

class Button;

// The sound button's two faces, shown on the button's own image.
void showSoundFace(const Ref<Button>& button, SpriteId spriteSoundOn, SpriteId spriteSoundOff, bool on);

// What every sound button does: "Key_Sound" 1 becomes 0, anything else
// (missing included) becomes 1; the face follows and the music starts or
// pauses to match.
void flipSound(Engine& engine, const Ref<Button>& button, SpriteId spriteSoundOn, SpriteId spriteSoundOff);

}  // namespace vt
