#include "platform/render/sprite_atlas.h"

#include <utility>

namespace vt {

SpriteId SpriteAtlas::add(RgbaImage image) {
  sprites_.push_back(Sprite{std::move(image)});
  return static_cast<SpriteId>(sprites_.size());
}

void SpriteAtlas::replace(SpriteId id, RgbaImage image) {
  if (id == 0 || id > sprites_.size()) return;
  Sprite& s = sprites_[id - 1];
  s.image = std::move(image);
  s.changed = true;
}

const RgbaImage* SpriteAtlas::image(SpriteId id) const {
  if (id == 0 || id > sprites_.size()) return nullptr;
  return &sprites_[id - 1].image;
}

void SpriteAtlas::upload(TextureRegistry& registry) {
  for (Sprite& s : sprites_) {
    if (!s.changed) continue;
    if (s.texture == 0) {
      s.texture = registry.registerTexture(s.image);
    } else {
      registry.updateTexture(s.texture, s.image);
    }
    s.changed = false;
  }
}

TextureId SpriteAtlas::texture(SpriteId id) const {
  if (id == 0 || id > sprites_.size()) return 0;
  return sprites_[id - 1].texture;
}

}  // namespace vt
