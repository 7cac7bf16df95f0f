#pragma once
// Pictures made at run time (the digit sprites, previews). The game registers
// RGBA images here and keeps the ids; the renderer uploads what is new or
// changed before it draws. Nothing here touches the GPU.

#include <cstdint>
#include <vector>

#include "platform/render/render_list.h"

namespace vt {

class Engine;

using SpriteId = std::uint32_t;  // 0 is no sprite: an image draws as a plain rectangle

class SpriteAtlas {
 public:
  // The engine's atlas, made at the first use and kept in its registry; the
  // backend's renderer uploads it before each draw.
  static SpriteAtlas& of(Engine& engine);

  // Reuses the id of a removed picture once the renderer has let it go.
  SpriteId add(RgbaImage image);
  // Drops a picture made for one object (a popup's dimming layer), so
  // pictures made again and again do not pile up. Unknown ids are ignored.
  void remove(SpriteId id);
  // Replaces the picture behind an id; the size may change. Unknown ids are ignored.
  void replace(SpriteId id, RgbaImage image);
  // Null for 0 or an unknown id.
  const RgbaImage* image(SpriteId id) const;
  size_t size() const { return sprites_.size() - releasing_.size() - reusable_.size(); }

  // Hands new and replaced pictures to the renderer's registry.
  void upload(TextureRegistry& registry);
  // The renderer's id; 0 (plain white) until uploaded.
  TextureId texture(SpriteId id) const;

 private:
  struct Sprite {
    RgbaImage image;
    TextureId texture = 0;
    bool changed = true;  // not yet in the registry as it is now
    bool removed = false;
  };
  std::vector<Sprite> sprites_;      // id - 1
  std::vector<SpriteId> releasing_;  // removed, their textures still in the registry
  std::vector<SpriteId> reusable_;   // removed and released
};

// A picture of one colour; 1 x 1 stretches over any rectangle.
RgbaImage solidPicture(const glm::vec4& colour, int width = 1, int height = 1);

}  // namespace vt
