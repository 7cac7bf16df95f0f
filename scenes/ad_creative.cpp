#include "scenes/ad_creative.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "core/game_manager.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_scene.h"
#include "platform/render/sprite_atlas.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "scenes/background_previews.h"
#include "scenes/game_scenes.h"
#include "scenes/show_model.h"

namespace vt {

namespace {

// The game's own orange: a vehicle without a body part, and the ad for the game itself.
constexpr glm::vec3 kGameColour{0.95f, 0.55f, 0.15f};

// The pictures have the advert's band's shape, about 3.5 : 1; the overlay
// crops them to the band it draws.
constexpr glm::ivec2 kPictureSize{640, 184};

// The vehicle as the garage shows it, on its turntable under a studio sky,
// off to the right of the picture so the headline has room at its left.
RgbaImage renderVehicle(const VehicleTemplate& t, const ServiceHub& services) {
  Engine scratch;
  GameObject& model = buildShowModel(scratch, t, "Model");
  model.transform().setPosition({0.0f, 0.05f, 0.0f});
  model.transform().setEulerAngles({0.0f, 215.0f, 0.0f});  // its front turned toward the headline
  GameObject& table = scratch.createObject("Turntable");
  table.addComponent<MeshRenderer>(MeshKind::Disc, glm::scale(glm::mat4(1.0f), glm::vec3(3.8f, 1.0f, 3.8f)),
                                   glm::vec4(0.16f, 0.17f, 0.22f, 1.0f));
  GameObject& eye = scratch.createObject("Camera");
  // Looking past the model's left, a little from above: it stands right
  // of the middle and low, under the headline's band, and stays whole in
  // the narrowest band the overlay crops the picture to (about 2 : 1, upright).
  eye.transform().setPosition({-1.3f, 2.2f, -5.2f});
  eye.transform().lookAt({-1.3f, 1.8f, 0.0f});
  eye.addComponent<Camera>().fieldOfView = 46.0f;
  Environment& look = scratch.createObject("Environment").addComponent<SceneEnvironment>().environment;
  look.skyTop = {0.05f, 0.06f, 0.12f};
  look.skyHorizon = {0.3f, 0.26f, 0.42f};
  look.fogColour = look.skyHorizon;
  look.fogStart = 20.0f;
  look.fogEnd = 60.0f;
  look.sunDirection = {0.3f, -1.0f, 0.6f};
  look.ambient = {0.45f, 0.45f, 0.52f};
  RenderList list;
  collectScene(scratch, list);
  return services.renderPicture(list, kPictureSize);
}

SpriteId keep(Engine& engine, RgbaImage picture) {
  return picture.width > 0 ? SpriteAtlas::of(engine).add(std::move(picture)) : 0;
}

}  // namespace

SpriteId AdPictures::vehicle(Engine& engine, const VehicleTemplate& t, size_t index) {
  const ServiceHub& services = ServiceHub::of(engine);
  if (!services.renderPicture) return 0;
  auto [at, added] = vehicles_.try_emplace(index, 0);
  if (added) at->second = keep(engine, renderVehicle(t, services));
  return at->second;
}

SpriteId AdPictures::road(Engine& engine, const BackgroundTemplate& b, size_t index) {
  const ServiceHub& services = ServiceHub::of(engine);
  if (!services.renderPicture) return 0;
  auto [at, added] = roads_.try_emplace(index, 0);
  if (added) at->second = keep(engine, renderRoadPicture(b, services, kPictureSize));
  return at->second;
}

AdCreative adCreativeFor(Engine& engine, const Content& content, const GameManager* gm, size_t n,
                         AdPictures* pictures) {
  const std::string newRide = translate(engine, "ad_new_ride");
  const std::string newRoad = translate(engine, "ad_new_road");
  const std::string unlockFor = translate(engine, "ad_unlock_for");
  // The items still locked, vehicles first; only the one advertised is drawn.
  struct Item {
    bool vehicle;
    size_t index;
  };
  std::vector<Item> locked;
  const std::vector<VehicleTemplate>& vehicles = vehicleRoster(content);
  for (size_t i = 0; i < vehicles.size(); ++i) {
    if (!gm || gm->dicStateCar.value("car" + std::to_string(i)) != 1) locked.push_back({true, i});
  }
  for (size_t i = 0; i < content.backgrounds.size(); ++i) {
    if (!gm || gm->dicStateBg.value("bg" + std::to_string(i)) != 1) locked.push_back({false, i});
  }
  if (locked.empty()) return {"VROOMTRAIL", translate(engine, "ad_all_yours"), kGameColour};
  const Item item = locked[n % locked.size()];
  if (item.vehicle) {
    const VehicleTemplate& v = vehicles[item.index];
    const auto body = std::find_if(v.look.begin(), v.look.end(), [](const LookPart& p) { return p.name == "body"; });
    return {formatText(newRide, {v.name}), formatText(unlockFor, {std::to_string(v.price)}),
            body != v.look.end() ? body->colour : kGameColour, pictures ? pictures->vehicle(engine, v, item.index) : 0};
  }
  const BackgroundTemplate& b = content.backgrounds[item.index];
  // The road's name in the player's language; its content name where no translation has it.
  const std::string key = "road_" + std::to_string(item.index);
  const LanguageManager* languages = ServiceHub::of(engine).localisation.get();
  const bool named = languages && languages->HasKey(key);
  return {formatText(newRoad, {named ? translate(engine, key) : b.name}),
          formatText(unlockFor, {std::to_string(b.price)}), b.previewTop,
          pictures ? pictures->road(engine, b, item.index) : 0};
}

}  // namespace vt
