/*
 * Keeps pictures in CPU memory under stable ids and brings the renderer's texture registry up to
 * date in one pass. An id is its slot's index plus one. Changes only mark a slot; upload() then
 * releases the textures of removed pictures and registers or updates the rest. A removed id
 * returns to use only after its texture is gone.
 */
#include "platform/render/sprite_atlas.h"

#include <cmath>
#include <utility>

#include "platform/engine/engine.h"

namespace vt {

SpriteAtlas& SpriteAtlas::of(Engine& engine) { return engine.registry().get<SpriteAtlas>(); }

SpriteId SpriteAtlas::add(RgbaImage image) {
  if (!reusable_.empty()) {
    const SpriteId id = reusable_.back();
    reusable_.pop_back();
    // A fresh Sprite resets the slot whole: no texture, changed, not removed.
    sprites_[id - 1] = Sprite{std::move(image)};
    return id;
  }
  sprites_.push_back(Sprite{std::move(image)});
  return static_cast<SpriteId>(sprites_.size());
}

void SpriteAtlas::replace(SpriteId id, RgbaImage image) {
  if (!this->image(id)) return;
  Sprite& s = sprites_[id - 1];
  s.image = std::move(image);
  s.changed = true;
}

void SpriteAtlas::remove(SpriteId id) {
  // Also stops a second removal, which would list the id twice and later give it to two pictures.
  if (!image(id)) return;
  Sprite& s = sprites_[id - 1];
  s.image = RgbaImage{};
  s.removed = true;
  // A picture the renderer never saw is free at once (always so headless).
  (s.texture == 0 ? reusable_ : releasing_).push_back(id);
}

// The pointer leads into the vector of sprites, so a later add() can leave it dangling.
const RgbaImage* SpriteAtlas::image(SpriteId id) const {
  if (id == 0 || id > sprites_.size() || sprites_[id - 1].removed) return nullptr;
  return &sprites_[id - 1].image;
}

void SpriteAtlas::upload(TextureRegistry& registry) {
  // Each texture is released before its id becomes reusable, as add() overwrites the slot and with
  // it the texture id.
  for (const SpriteId id : releasing_) {
    Sprite& s = sprites_[id - 1];
    registry.releaseTexture(s.texture);
    s.texture = 0;
    reusable_.push_back(id);
  }
  releasing_.clear();
  for (Sprite& s : sprites_) {
    if (!s.changed || s.removed) continue;
    if (s.texture == 0) {
      s.texture = registry.registerTexture(s.image);
    } else {
      registry.updateTexture(s.texture, s.image);
    }
    s.changed = false;
  }
}

TextureId SpriteAtlas::texture(SpriteId id) const {
  if (!image(id)) return 0;
  return sprites_[id - 1].texture;
}

RgbaImage solidPicture(const glm::vec4& colour, int width, int height) {
  RgbaImage img;
  img.width = width;
  img.height = height;
  // Clamped first so that each channel fits a byte; 0.5 becomes 127.5 and rounds to 128.
  const glm::vec4 c = glm::clamp(colour, 0.0f, 1.0f) * 255.0f;
  const std::uint8_t px[4] = {static_cast<std::uint8_t>(std::lround(c.r)), static_cast<std::uint8_t>(std::lround(c.g)),
                              static_cast<std::uint8_t>(std::lround(c.b)), static_cast<std::uint8_t>(std::lround(c.a))};
  img.pixels.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  for (int i = 0; i < width * height; ++i) img.pixels.insert(img.pixels.end(), px, px + 4);
  return img;
}

}  // namespace vt
