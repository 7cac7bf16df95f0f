#pragma once

#include "platform/engine/engine.h"

namespace vt {

// Marks the root of a coin group copy; the coins under it carry Coin.
class CoinGroup final : public Component {
  VT_COMPONENT(CoinGroup)
};

}  // namespace vt
