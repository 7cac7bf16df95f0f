#include "world/coin.h"

#include "core/constant.h"
#include "ride/motobicle_script.h"
#include "world/coin_magnet.h"
#include "world/road_pickups.h"

namespace vt {

void Coin::Awake() { RoadPickups::of(engine()).add(gameObject(), this); }

void Coin::Start() {
  moto = engine().findWithTag(Constant::tagPlayer);
  motoScript = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  CoinMagnet::of(engine());
}

}  // namespace vt
