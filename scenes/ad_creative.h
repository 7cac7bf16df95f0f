#pragma once

#include <cstddef>
#include <map>

#include "platform/services/simulated_ad_networks.h"
#include "scenes/content.h"

namespace vt {

class Engine;
class GameManager;

// Pictures of the garage's vehicles and roads for the ads, drawn as the
// garage draws them the first time an ad shows each, and kept for the game.
// None where the backend cannot draw into a picture (headless).
class AdPictures {
 public:
  SpriteId vehicle(Engine& engine, const VehicleTemplate& t, size_t index);
  SpriteId road(Engine& engine, const BackgroundTemplate& b, size_t index);

 private:
  std::map<size_t, SpriteId> vehicles_;
  std::map<size_t, SpriteId> roads_;
};

// What the `n`th ad shown advertises: the garage's vehicles and roads that
// the player has not unlocked yet, in turn; with nothing left to unlock, the
// game itself. Without a game manager every item counts as locked. The
// texts are in the engine's current language; with `pictures`, the creative
// carries a picture of the item.
AdCreative adCreativeFor(Engine& engine, const Content& content, const GameManager* gm, size_t n,
                         AdPictures* pictures = nullptr);

}  // namespace vt
