/*
 * Turns each road background into one sprite for the garage. A background is first rendered as a
 * road scene, built in a throwaway Engine and drawn through the services' renderPicture; if that
 * hook is unset or gives a picture of no width, a two-colour gradient stands in. The sprites go
 * into the calling engine's atlas, and the result keeps the order of content.backgrounds.
 */
#include "scenes/background_previews.h"

#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/sprite_atlas.h"
#include "platform/services/services.h"
#include "scenes/look_builder.h"

namespace vt {

namespace {

constexpr glm::ivec2 kPreviewSize{480, 270};  // the garage shows it at 16:9

RgbaImage gradient(glm::vec3 top, glm::vec3 bottom, glm::ivec2 size) {
  RgbaImage img;
  img.width = size.x;
  img.height = size.y;
  img.pixels.resize(static_cast<size_t>(size.x * size.y * 4));
  for (int y = 0; y < size.y; ++y) {
    // Row 0 is exactly `top` and the last row exactly `bottom`: with 90 rows, y = 89 gives 89 / 89
    // = 1. The divisor needs a height of at least 2.
    const glm::vec3 c = glm::mix(top, bottom, static_cast<float>(y) / static_cast<float>(size.y - 1));
    for (int x = 0; x < size.x; ++x) {
      uint8_t* p = &img.pixels[static_cast<size_t>((y * size.x + x) * 4)];
      for (int i = 0; i < 3; ++i) p[i] = static_cast<uint8_t>(255.0f * glm::clamp(c[i], 0.0f, 1.0f));
      p[3] = 255;
    }
  }
  return img;
}

}  // namespace

// The segment in a scratch world of its own, seen from the rider's start.
RgbaImage renderRoadPicture(const BackgroundTemplate& b, const ServiceHub& services, glm::ivec2 size) {
  Engine scratch;
  GameObject& road = scratch.createObject("Road");
  buildRoadLook(scratch, b, road);
  GameObject& eye = scratch.createObject("Camera");
  eye.transform().setPosition({-0.5f, 1.2f, -112.0f});
  eye.transform().lookAt({-0.5f, -0.6f, -40.0f});
  Camera& camera = eye.addComponent<Camera>();
  camera.fieldOfView = 60.0f;
  GameObject& sky = scratch.createObject("Environment");
  sky.addComponent<SceneEnvironment>().environment = backgroundEnvironment(b);
  RenderList list;
  collectScene(scratch, list);
  // The scratch engine lives until this call has returned, so whatever the list refers to in it
  // still exists.
  return services.renderPicture(list, size);
}

std::vector<BackgroundPreview> makeBackgroundPreviews(Engine& engine, const Content& content) {
  std::vector<BackgroundPreview> out;
  ServiceHub& services = ServiceHub::of(engine);
  SpriteAtlas& sprites = SpriteAtlas::of(engine);
  for (const BackgroundTemplate& b : content.backgrounds) {
    BackgroundPreview p;
    if (services.renderPicture) {
      RgbaImage picture = renderRoadPicture(b, services, kPreviewSize);
      if (picture.width > 0) {
        p.sprite = sprites.add(std::move(picture));
        p.name = "road: " + b.name;
      }
    }
    // The sprite starts at 0, so this one test covers both an unset hook and an empty picture.
    if (p.sprite == 0) {
      p.sprite = sprites.add(gradient(b.previewTop, b.previewBottom, {160, 90}));
      p.name = "placeholder: " + b.name;
    }
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace vt
