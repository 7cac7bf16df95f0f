#include "world/coin_magnet.h"

#include <glm/geometric.hpp>

#include "platform/engine/math.h"
#include "ride/motobicle_script.h"
#include "world/coin.h"
#include "world/road_pickups.h"

namespace vt {

namespace {
constexpr float kReach = 30.0f;  // strictly closer than this is pulled
}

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
  // A coin takes its rider at its start: one not started yet, or one that
  // found no rider then, is not pulled.
  const ObjectRef riderRef = moto;
  road.forEachLiveCoin([&](Coin& coin) {
    if (!(coin.moto == riderRef) || !coin.enabled || !coin.gameObject().activeInHierarchy()) return;
    Transform& ct = coin.transform();
    const glm::vec3 p = ct.position();
    if (glm::distance(at, p) >= kReach) return;
    ct.setPosition(lerpClamped(at, p, t));
  });
}

size_t CoinMagnet::coinCount() const {
  size_t n = 0;
  if (const RoadPickups* road = road_ ? road_.get() : engine().findObjectOfType<RoadPickups>()) {
    road->forEachLiveCoin([&](const Coin& coin) { n += coin.started() && coin.motoScript; });
  }
  return n;
}

}  // namespace vt
