#include "world/coin_magnet.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/inspector.h"
#include "ride/motobicle_script.h"
#include "world/coin.h"

namespace vt {

namespace {
constexpr float kReach = 30.0f;  // strictly closer than this is pulled
}

CoinMagnet& CoinMagnet::of(Engine& engine) {
  if (CoinMagnet* found = engine.findObjectOfType<CoinMagnet>()) return *found;
  return engine.createObject("CoinMagnet").addComponent<CoinMagnet>();
}

void CoinMagnet::add(Coin& coin) {
  if (!coin.motoScript) return;
  auto it = std::find_if(riders.begin(), riders.end(),
                         [&](const RiderCoins& g) { return g.rider.get() == coin.motoScript.get(); });
  if (it == riders.end()) it = riders.insert(riders.end(), RiderCoins{coin.motoScript, coin.moto, {}});
  it->coins.emplace_back(&coin);
}

// Every game state; a pause only makes the frame time 0, which puts every
// coin in reach onto the rider.
void CoinMagnet::Update() {
  for (RiderCoins& group : riders) {
    const MotobicleScript* rider = group.rider.get();
    if (rider != nullptr && rider->isMagnet && group.moto) pull(group);
  }
}

void CoinMagnet::pull(RiderCoins& group) {
  const glm::vec3 at = group.moto->transform().position();
  const float t = std::clamp(engine().time().deltaTime, 0.0f, 1.0f);
  std::erase_if(group.coins, [&](const Ref<Coin>& ref) {
    Coin* coin = ref.get();
    if (coin == nullptr) return true;  // collected
    if (!coin->enabled || !coin->gameObject().activeInHierarchy()) return false;
    Transform& ct = coin->transform();
    const glm::vec3 p = ct.position();
    if (glm::distance(at, p) >= kReach) return false;
    ct.setPosition(at + (p - at) * t);
    return false;
  });
}

size_t CoinMagnet::coinCount() const {
  size_t n = 0;
  for (const RiderCoins& g : riders) {
    n += static_cast<size_t>(std::count_if(g.coins.begin(), g.coins.end(), [](const Ref<Coin>& c) {
      return static_cast<bool>(c);
    }));
  }
  return n;
}

void CoinMagnet::inspect(Inspector& in) { in.field("coins", static_cast<int32_t>(coinCount())); }

}  // namespace vt
