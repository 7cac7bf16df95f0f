// Feeds arbitrary bytes to the rider's path decoder, as a damaged or planted
// ghost file would reach it. It refuses them or gives a path of finite poses
// whose bytes, written again, read back as the same path of poses. Half the
// inputs (an even first byte) are the rest of the bytes with their right
// check appended, so the fuzzer reaches past the check into the poses.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ride/rider_path.h"

namespace {

bool finite(const vt::RiderPose& p) {
  return std::isfinite(p.position.x) && std::isfinite(p.position.y) && std::isfinite(p.position.z) &&
         std::isfinite(p.speed) && std::abs(glm::length(p.rotation) - 1.0f) < 1e-3f;
}

// The standard CRC-32 the format ends with, little-endian.
std::string withCheck(std::string_view body) {
  uint32_t c = 0xFFFFFFFFu;
  for (const char b : body) {
    c ^= static_cast<uint8_t>(b);
    for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  c ^= 0xFFFFFFFFu;
  std::string out(body);
  for (int k = 0; k < 4; ++k) out.push_back(static_cast<char>((c >> (8 * k)) & 0xFFu));
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string bytes = size > 0 && data[0] % 2 == 0 ? withCheck(input.substr(1)) : std::string(input);
  const auto path = vt::decodeRiderPath(bytes, nullptr);
  if (!path) return 0;
  for (const vt::RiderPose& p : path->poses) {
    if (!finite(p)) __builtin_trap();
  }
  const auto again = vt::decodeRiderPath(vt::encodeRiderPath(*path), nullptr);
  if (!again || again->poses.size() != path->poses.size() || again->distance != path->distance ||
      again->framesPerPose != path->framesPerPose) {
    __builtin_trap();
  }
  // Every frame the path covers has a pose, and none past it.
  if (path->frameCount() > 0 && (!path->poseAt(path->frameCount() - 1) || path->poseAt(path->frameCount()))) {
    __builtin_trap();
  }
  return 0;
}
