#include "scenes/ad_creative.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game_manager.h"
#include "scenes/game_scenes.h"

namespace vt {

AdCreative adCreativeFor(const Content& content, const GameManager* gm, size_t n) {
  std::vector<AdCreative> locked;
  const std::vector<VehicleTemplate>& vehicles = vehicleRoster(content);
  for (size_t i = 0; i < vehicles.size(); ++i) {
    if (gm && gm->dicStateCar.value("car" + std::to_string(i)) == 1) continue;
    const VehicleTemplate& v = vehicles[i];
    const auto body = std::find_if(v.look.begin(), v.look.end(), [](const LookPart& p) { return p.name == "body"; });
    locked.push_back({"NEW RIDE: " + v.name,
                      "Unlock it in the garage for " + std::to_string(v.price) + " coins",
                      body != v.look.end() ? body->colour : glm::vec3(0.95f, 0.55f, 0.15f)});
  }
  for (size_t i = 0; i < content.backgrounds.size(); ++i) {
    if (gm && gm->dicStateBg.value("bg" + std::to_string(i)) == 1) continue;
    const BackgroundTemplate& b = content.backgrounds[i];
    locked.push_back({"NEW ROAD: " + b.name, "Unlock it in the garage for " + std::to_string(b.price) + " coins",
                      b.previewTop});
  }
  if (locked.empty()) return {"VROOMTRAIL", "Every ride and road is yours. Keep riding!", {0.95f, 0.55f, 0.15f}};
  return locked[n % locked.size()];
}

}  // namespace vt
