#pragma once

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"

namespace vt {

class MotobicleScript;

// One coin on the road, tagged "Coin". While its rider's magnet is on, a coin
// strictly within 30 units of the rider is pulled onto it every frame.
//
// Coins the rider passes stay in the scene (thousands on a long ride), so a
// coin has no per-frame hook: when made it joins the road's list of pickups
// (RoadPickups), which retires it once it is left far behind, and at start
// it makes sure of the scene's CoinMagnet, which runs the pull for all coins
// and costs nothing per coin while the magnet is off.
class Coin final : public Component {
  VT_COMPONENT(Coin)
 public:
  Ref<MotobicleScript> motoScript;  // the rider's component
  ObjectRef moto;                   // the rider, the object tagged "Player" at start
  static constexpr Field kFields[] = {VT_FIELD(motoScript), VT_FIELD(moto)};

  void Awake() override;
  void Start() override;
  // The last coin of a group to go, collected or frozen, leaves the group's
  // root frozen too: a marker of nothing, kept as the scene keeps it.
  void OnDestroy() override;
};

}  // namespace vt
