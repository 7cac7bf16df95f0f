#include "world/coin.h"

#include "core/constant.h"
#include "ride/motobicle_script.h"
#include "world/coin_group.h"
#include "world/coin_magnet.h"
#include "world/road_pickups.h"

namespace vt {

void Coin::Awake() { RoadPickups::of(engine()).add(gameObject(), this); }

void Coin::Start() {
  moto = engine().findWithTag(Constant::tagPlayer);
  motoScript = moto ? moto->getComponent<MotobicleScript>() : nullptr;
  CoinMagnet::of(engine());
}

void Coin::OnDestroy() {
  Transform* group = transform().parent();
  if (group == nullptr || group->gameObject().getComponent<CoinGroup>() == nullptr) return;
  for (const Transform* coin : group->children()) {
    if (!coin->gameObject().destroyPending()) return;
  }
  // A no-op when the group goes too (a scene left, a destroyed group).
  engine().freeze(group->gameObject());
}

}  // namespace vt
