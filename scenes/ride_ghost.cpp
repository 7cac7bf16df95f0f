/*
 * Sets up the recording of a ride and, where a best path can be loaded, the ghost that follows it.
 * The ghost is built from the same look templates as the vehicle and then recoloured part by part;
 * GhostRider takes over the path and is given the wheels.
 */
#include "scenes/ride_ghost.h"

#include <algorithm>

#include "core/player_settings.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "ride/best_rider_paths.h"
#include "ride/ghost_rider.h"
#include "ride/rider_path_recorder.h"
#include "scenes/game_scenes.h"
#include "scenes/look_builder.h"

namespace vt {

namespace {

// A pale, faintly glowing blue over the model's own colours: plainly not
// the player's vehicle, and still that vehicle.
constexpr glm::vec3 kGhostTint{0.72f, 0.88f, 1.0f};
constexpr float kTintShare = 0.55f;
constexpr float kGhostAlpha = 0.42f;
constexpr float kGhostGlow = 0.3f;

// Recurses through the children, so it reaches only what is already built: buildGhost calls it
// after both looks are in place. A part's own alpha is replaced, while a glow stronger than the
// ghost's is kept.
void makeGhostly(GameObject& o) {
  for (const auto& c : o.components()) {
    if (auto* mesh = dynamic_cast<MeshRenderer*>(c.get())) {
      mesh->colour = glm::vec4(glm::mix(glm::vec3(mesh->colour), kGhostTint, kTintShare), kGhostAlpha);
      mesh->emissive = std::max(mesh->emissive, kGhostGlow);
      mesh->silhouette = true;
    }
  }
  for (Transform* child : o.transform().children()) makeGhostly(child->gameObject());
}

void buildGhost(Engine& e, const VehicleTemplate& t, RiderPath path) {
  GameObject& root = e.createObject("GhostRider");
  root.leaveOutOfDump();
  GameObject& model = e.createObject("GhostModel", &root);
  const std::vector<GameObject*> parts = buildLook(e, t.look, model);
  // The same test as in buildVehicle, so the ghost has a rider exactly when the vehicle has one.
  if (t.typeMoto == 0 && !t.rider.empty()) buildLook(e, t.rider, e.createObject("GhostSeat", &root));
  makeGhostly(root);
  GhostRider& ghost = root.addComponent<GhostRider>(std::move(path));
  for (const char* wheel : {"wheel_front", "wheel_back"}) {
    if (GameObject* w = findPart(parts, wheel)) ghost.wheels.push_back(w);
  }
}

}  // namespace

void addRideGhost(Engine& e, const Content& content, int vehicle, int road) {
  // Made before the checks below, so the ride has its recorder even when the ghost is turned off
  // or no best path is kept yet.
  GameObject& recorder = e.createObject("RiderPathRecorder");
  recorder.leaveOutOfDump();
  RiderPathRecorder& r = recorder.addComponent<RiderPathRecorder>();
  r.vehicle = vehicle;
  r.road = road;

  const std::vector<VehicleTemplate>& roster = vehicleRoster(content);
  if (vehicle < 0 || static_cast<size_t>(vehicle) >= roster.size()) return;
  if (readSetting(e, player_settings::kGhostRider) == 0) return;
  if (std::optional<RiderPath> best = loadBestPath(e, vehicle, road)) {
    buildGhost(e, roster[static_cast<size_t>(vehicle)], std::move(*best));
  }
}

}  // namespace vt
