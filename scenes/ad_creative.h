#pragma once

#include <cstddef>

#include "platform/services/simulated_ad_networks.h"
#include "scenes/content.h"

namespace vt {

class Engine;
class GameManager;

// What the `n`th ad shown advertises: the garage's vehicles and roads that
// the player has not unlocked yet, in turn; with nothing left to unlock, the
// game itself. Without a game manager every item counts as locked. The
// texts are in the engine's current language.
AdCreative adCreativeFor(Engine& engine, const Content& content, const GameManager* gm, size_t n);

}  // namespace vt
