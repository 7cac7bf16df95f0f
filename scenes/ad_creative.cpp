#include "scenes/ad_creative.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "platform/services/language_manager.h"
#include "platform/services/services.h"
#include "scenes/game_scenes.h"

namespace vt {

namespace {

// The game's own orange: a vehicle without a body part, and the ad for the game itself.
constexpr glm::vec3 kGameColour{0.95f, 0.55f, 0.15f};

}  // namespace

AdCreative adCreativeFor(Engine& engine, const Content& content, const GameManager* gm, size_t n) {
  const std::string newRide = translate(engine, "ad_new_ride");
  const std::string newRoad = translate(engine, "ad_new_road");
  const std::string unlockFor = translate(engine, "ad_unlock_for");
  std::vector<AdCreative> locked;
  const std::vector<VehicleTemplate>& vehicles = vehicleRoster(content);
  for (size_t i = 0; i < vehicles.size(); ++i) {
    if (gm && gm->dicStateCar.value("car" + std::to_string(i)) == 1) continue;
    const VehicleTemplate& v = vehicles[i];
    const auto body = std::find_if(v.look.begin(), v.look.end(), [](const LookPart& p) { return p.name == "body"; });
    locked.push_back({formatText(newRide, {v.name}), formatText(unlockFor, {std::to_string(v.price)}),
                      body != v.look.end() ? body->colour : kGameColour});
  }
  for (size_t i = 0; i < content.backgrounds.size(); ++i) {
    if (gm && gm->dicStateBg.value("bg" + std::to_string(i)) == 1) continue;
    const BackgroundTemplate& b = content.backgrounds[i];
    // The road's name in the player's language; its content name where no translation has it.
    const std::string key = "road_" + std::to_string(i);
    const LanguageManager* languages = ServiceHub::of(engine).localisation.get();
    const bool named = languages && languages->HasKey(key);
    locked.push_back({formatText(newRoad, {named ? translate(engine, key) : b.name}),
                      formatText(unlockFor, {std::to_string(b.price)}), b.previewTop});
  }
  if (locked.empty()) return {"VROOMTRAIL", translate(engine, "ad_all_yours"), kGameColour};
  return locked[n % locked.size()];
}

}  // namespace vt
