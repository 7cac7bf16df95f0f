#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine/engine.h"

namespace vt {

class Coin;
class MotobicleScript;

// The magnet pull of every coin in the scene, on one object made by the first
// coin that starts. Coins are kept per rider, so a frame without the magnet
// costs a flag test and a look at the oldest coin per rider, whatever the
// number of coins. With the magnet on, every coin still kept is tested (a
// flat loop; collected coins read empty and are dropped on the way). Hidden
// coins are skipped as a hidden coin's own step would be.
//
// A coin more than kForget behind its rider can never be pulled or touched
// again: the rider only moves on along +z (a crash throws it forward; the
// margin covers a bounce), a coin moves only when pulled, from within 30, and
// only the rider reacts to touching one. Such a coin is retired: its body
// leaves the physics world, the magnet forgets it and its look (the model
// below it, which the camera riding behind the rider and looking ahead could
// never show again) is destroyed, while the coin stays in the scene where it
// is. So neither the physics step nor the pull grows with the coins a long
// ride leaves behind, and memory only by a small object for each. Coins start
// in the order the road lays them, nearly by z, so retiring walks from the
// oldest and stops at the first one still near.
class CoinMagnet final : public Component {
  VT_COMPONENT(CoinMagnet)
 public:
  // The scene's registry; made on first use.
  static CoinMagnet& of(Engine& engine);

  // A coin whose rider has no MotobicleScript is never pulled and is not kept.
  void add(Coin& coin);
  void Update() override;
  void inspect(Inspector& in) override;

  // Coins that a magnet could still pull: neither collected nor retired.
  size_t coinCount() const;

 private:
  struct RiderCoins {
    Ref<MotobicleScript> rider;
    ObjectRef moto;
    std::vector<Ref<Coin>> coins;  // in start order; the first `retired` are gone for good
    size_t retired = 0;
  };
  void retire(RiderCoins& group);
  void pull(RiderCoins& group);

  std::vector<RiderCoins> riders;
};

}  // namespace vt
