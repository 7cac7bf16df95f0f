#include "world/road_pickups.h"

#include "core/constant.h"
#include "platform/physics/physics_bridge.h"
#include "platform/render/mesh_renderer.h"

namespace vt {

namespace {
// The retired front of the list is dropped once it is this long and most of it.
constexpr size_t kDropRetired = 1024;
}  // namespace

RoadPickups& RoadPickups::of(Engine& engine) {
  if (RoadPickups* found = engine.findObjectOfType<RoadPickups>()) return *found;
  return engine.createObject("RoadPickups").addComponent<RoadPickups>();
}

void RoadPickups::add(GameObject& pickup, Coin* coin) { pickups_.push_back({&pickup, coin}); }

// Every game state: a retired pickup is out of reach whatever the state.
void RoadPickups::Update() {
  if (!rider_) rider_ = engine().findWithTag(Constant::tagPlayer);
  if (!rider_) return;
  const float behind = rider_->transform().position().z - kForget;
  while (retired_ < pickups_.size()) {
    if (GameObject* pickup = pickups_[retired_].object.get()) {
      if (!(pickup->transform().position().z < behind)) break;
      retire(*pickup);
    }
    ++retired_;
  }
  if (retired_ >= kDropRetired && 2 * retired_ > pickups_.size()) {
    pickups_.erase(pickups_.begin(), pickups_.begin() + static_cast<std::ptrdiff_t>(retired_));
    retired_ = 0;
  }
}

void RoadPickups::retire(GameObject& pickup) {
  PhysicsBridge::of(engine()).setSimulated(pickup, false);
  if (Light* light = pickup.getComponent<Light>()) light->enabled = false;
  for (Transform* look : pickup.transform().children()) engine().destroy(look->gameObject());
  // Its look gone, it stays as the dump shows it and no more.
  engine().freeze(pickup);
}

int32_t RoadPickups::liveCount() const {
  int32_t live = 0;
  forEachLive([&](GameObject&) { ++live; });
  return live;
}

}  // namespace vt
