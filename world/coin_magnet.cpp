#include "world/coin_magnet.h"

#include <glm/geometric.hpp>

#include "platform/engine/inspector.h"
#include "platform/engine/math.h"
#include "ride/motobicle_script.h"
#include "world/coin.h"
#include "world/road_pickups.h"

namespace vt {

namespace {
constexpr float kReach = 30.0f;  // strictly closer than this is pulled

// The coin of a live pickup that a magnet may pull; null for an item, a coin
// not started yet or one that found no rider at its start.
Coin* pullable(const GameObject& pickup) {
  Coin* coin = pickup.getComponent<Coin>();
  return coin != nullptr && coin->started() && coin->motoScript ? coin : nullptr;
}
}  // namespace

CoinMagnet& CoinMagnet::of(Engine& engine) {
  if (CoinMagnet* found = engine.findObjectOfType<CoinMagnet>()) return *found;
  return engine.createObject("CoinMagnet").addComponent<CoinMagnet>();
}

// Every game state; a pause only makes the frame time 0, which puts every
// coin in reach onto the rider.
void CoinMagnet::Update() {
  if (!road_) road_ = &RoadPickups::of(engine());
  const RoadPickups& road = *road_;
  GameObject* moto = road.rider();
  if (moto == nullptr) return;
  if (rider_.object() != moto) rider_ = moto->getComponent<MotobicleScript>();
  if (!rider_ || !rider_->isMagnet) return;
  const glm::vec3 at = moto->transform().position();
  const float t = engine().time().deltaTime;
  road.forEachLive([&](GameObject& pickup) {
    Coin* coin = pullable(pickup);
    if (coin == nullptr || coin->motoScript.get() != rider_.get() || !coin->enabled || !pickup.activeInHierarchy()) {
      return;
    }
    Transform& ct = pickup.transform();
    const glm::vec3 p = ct.position();
    if (glm::distance(at, p) >= kReach) return;
    ct.setPosition(lerpClamped(at, p, t));
  });
}

size_t CoinMagnet::coinCount() const {
  size_t n = 0;
  if (const RoadPickups* road = road_ ? road_.get() : engine().findObjectOfType<RoadPickups>()) {
    road->forEachLive([&](const GameObject& pickup) { n += pullable(pickup) != nullptr; });
  }
  return n;
}

void CoinMagnet::inspect(Inspector& in) { in.field("coins", static_cast<int32_t>(coinCount())); }

}  // namespace vt
