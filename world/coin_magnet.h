#pragma once

#include <cstddef>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class MotobicleScript;
class RoadPickups;

// The magnet pull of every coin in the scene, on one object made by the first
// coin that starts. A frame without the magnet costs a flag test, whatever
// the number of coins. With the magnet on, every live coin of the road's
// list is tested (those the rider left far behind are retired there and
// never pulled again); a coin joins the pull at its start, and hidden coins
// are skipped as a hidden coin's own step would be.
class CoinMagnet final : public Component {
  VT_COMPONENT(CoinMagnet)
 public:
  // The scene's magnet; made on first use.
  static CoinMagnet& of(Engine& engine);

  void Update() override;

  // Coins that a magnet could still pull: started, neither collected nor retired.
  size_t coinCount() const;
  static constexpr Field kFields[] = {VT_FIELD_NAMED("coins", coinCount)};

 private:
  Ref<RoadPickups> road_;
  Ref<MotobicleScript> rider_;
};

}  // namespace vt
