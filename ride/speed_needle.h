#pragma once

#include <vector>

#include "platform/engine/component.h"
#include "platform/render/sprite_atlas.h"
#include "ride/rider_ref.h"

namespace vt {

class Image;

// The speed gauge's needle: shows, of `sprites` (a needle at every step of a
// full turn clockwise from twelve o'clock), the one pointing where the
// gauge's fill ends, so needle and fill read the same speed.
class SpeedNeedle final : public Component {
  VT_COMPONENT(SpeedNeedle)
 public:
  std::vector<SpriteId> sprites;
  void Update() override;

 private:
  RiderRef rider_;
};

// A needle picture `size` pixels square pointing at `turn` (0..1 of a full
// turn clockwise from twelve o'clock), with its hub in the middle.
RgbaImage paintNeedle(int size, float turn);

}  // namespace vt
