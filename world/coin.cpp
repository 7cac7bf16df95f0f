#include "world/coin.h"

#include "core/constant.h"
#include "platform/engine/inspector.h"
#include "ride/motobicle_script.h"
#include "world/coin_magnet.h"

namespace vt {

void Coin::Start() {
  moto = engine().findWithTag(Constant::tagPlayer);
  motoScript = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  CoinMagnet::of(engine()).add(*this);
}

void Coin::inspect(Inspector& in) {
  in.field("motoScript", motoScript);
  in.field("moto", moto);
}

}  // namespace vt
