#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace vt {

// Player values that only grow (the balance, a ride's coins, lives) are
// added in 64 bits and kept at the 32-bit bounds: signed overflow is
// undefined, and a wrapped balance would turn negative.
inline int32_t saturateToInt32(int64_t v) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace vt
