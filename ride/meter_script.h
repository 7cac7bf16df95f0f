#pragma once

#include <array>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/field_list.h"
#include "platform/render/sprite_atlas.h"
#include "ride/rider_ref.h"

namespace vt {

// One digit position of the distance counter. It shows its digit of the
// rider's meter on this object's Image once the number is long enough to
// have that digit; until then the scene's picture stays.
class MeterScript final : public Component {
  VT_COMPONENT(MeterScript)
 public:
  // 0 hundred-thousands, 1 ten-thousands, 2 thousands, 3 hundreds, 4 tens;
  // any other value shows nothing.
  int32_t type = 0;
  std::array<SpriteId, 10> sprites{};  // the pictures of 0..9
  int32_t meter = 0;                   // the rider's, this frame
  static constexpr Field kFields[] = {VT_FIELD(type), VT_FIELD(sprites), VT_FIELD(meter)};

  void Update() override;

 private:
  int32_t tramNghin = 0;  // hundred-thousands
  int32_t chucNghin = 0;  // ten-thousands
  int32_t nghin = 0;      // thousands
  int32_t tram = 0;       // hundreds
  int32_t chuc = 0;       // tens
  int32_t donVi = 0;      // units: no position shows them
  RiderRef rider_;
};

}  // namespace vt
