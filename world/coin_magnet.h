#pragma once

#include <cstddef>
#include <vector>

#include "platform/engine.h"

namespace vt {

class Coin;
class MotobicleScript;

// The magnet pull of every coin in the scene, on one object made by the first
// coin that starts. Coins are kept per rider, so a frame without the magnet
// costs one flag test per rider, whatever the number of coins. With the
// magnet on, every registered coin is tested (a flat loop; collected coins
// read empty and are dropped on the way). Hidden coins are skipped as a
// hidden coin's own step would be.
class CoinMagnet final : public Component {
  VT_COMPONENT(CoinMagnet)
 public:
  // The scene's registry; made on first use.
  static CoinMagnet& of(Engine& engine);

  // A coin whose rider has no MotobicleScript is never pulled and is not kept.
  void add(Coin& coin);
  void Update() override;
  void inspect(Inspector& in) override;

  size_t coinCount() const;

 private:
  struct RiderCoins {
    Ref<MotobicleScript> rider;
    ObjectRef moto;
    std::vector<Ref<Coin>> coins;
  };
  void pull(RiderCoins& group);

  std::vector<RiderCoins> riders;
};

}  // namespace vt
