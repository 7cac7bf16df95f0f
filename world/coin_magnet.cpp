#include "world/coin_magnet.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/inspector.h"
#include "platform/engine/math.h"
#include "platform/physics/physics_bridge.h"
#include "ride/motobicle_script.h"
#include "world/coin.h"

namespace vt {

namespace {
constexpr float kReach = 30.0f;   // strictly closer than this is pulled
constexpr float kForget = 60.0f;  // this far behind the rider a coin is out of reach for good
// The retired front of a list is dropped once it is this long and most of it.
constexpr size_t kDropRetired = 1024;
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
    if (rider == nullptr || !group.moto) continue;
    retire(group);
    if (rider->isMagnet) pull(group);
  }
}

void CoinMagnet::retire(RiderCoins& group) {
  const float behind = group.moto->transform().position().z - kForget;
  while (group.retired < group.coins.size()) {
    if (Coin* coin = group.coins[group.retired].get()) {
      if (!(coin->transform().position().z < behind)) break;
      engine().physics().setSimulated(coin->gameObject(), false);
      // Nor can it be seen again (the camera rides behind and looks ahead):
      // its look goes, and what stays is the coin itself, as small as an
      // object can be.
      for (Transform* look : coin->transform().children()) engine().destroy(look->gameObject());
    }
    ++group.retired;
  }
  if (group.retired >= kDropRetired && 2 * group.retired > group.coins.size()) {
    group.coins.erase(group.coins.begin(), group.coins.begin() + static_cast<std::ptrdiff_t>(group.retired));
    group.retired = 0;
  }
}

void CoinMagnet::pull(RiderCoins& group) {
  const glm::vec3 at = group.moto->transform().position();
  const float t = engine().time().deltaTime;
  // Returns true for a collected coin, which is dropped.
  auto step = [&](const Ref<Coin>& ref) {
    Coin* coin = ref.get();
    if (coin == nullptr) return true;
    if (!coin->enabled || !coin->gameObject().activeInHierarchy()) return false;
    Transform& ct = coin->transform();
    const glm::vec3 p = ct.position();
    if (glm::distance(at, p) >= kReach) return false;
    ct.setPosition(lerpClamped(at, p, t));
    return false;
  };
  const auto kept = group.coins.begin() + static_cast<std::ptrdiff_t>(group.retired);
  group.coins.erase(std::remove_if(kept, group.coins.end(), step), group.coins.end());
}

size_t CoinMagnet::coinCount() const {
  size_t n = 0;
  for (const RiderCoins& g : riders) {
    const auto kept = g.coins.begin() + static_cast<std::ptrdiff_t>(g.retired);
    n += static_cast<size_t>(std::count_if(kept, g.coins.end(), [](const Ref<Coin>& c) { return bool(c); }));
  }
  return n;
}

void CoinMagnet::inspect(Inspector& in) { in.field("coins", static_cast<int32_t>(coinCount())); }

}  // namespace vt
