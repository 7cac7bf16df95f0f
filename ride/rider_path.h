#pragma once
// The path a rider took in one ride: the vehicle's pose every few frames
// from the ride's first frame to its crash, and the distance it reached.
// A ghost rides it again; its bytes are a file of their own or a section of
// another file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace vt {

// What a drawn rider needs of one frame: where the vehicle is, how it leans
// and turns, and its speed (which turns the wheels).
struct RiderPose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float speed = 0.0f;
};

struct RiderPath {
  // Frames from one pose to the next; the frames between are interpolated.
  int32_t framesPerPose = 2;
  int32_t distance = 0;  // the ride's distance at its end
  std::vector<RiderPose> poses;

  // Ride frames the path covers, counted from 0: the last pose's frame + 1.
  int64_t frameCount() const;
  // The pose at a ride frame, between the stored ones where it falls between
  // them; none past the path's end (or before its start).
  std::optional<RiderPose> poseAt(int64_t frame) const;
};

// The longest path a file may hold: an hour at one pose a frame. A recorder
// stops adding poses there.
inline constexpr size_t kMaxRiderPoses = 60 * 60 * 60;

// Compact bytes: positions to 1/512 of a unit, rotations as Euler angles to
// 1/128 of a degree, speed to 1/16, each stored as its change from the
// change before (a steady ride costs about a byte a pose), then a CRC-32 of
// everything before it.
std::string encodeRiderPath(const RiderPath& path);
// The path those bytes hold; none, with one line in `error`, when they are
// not a path of this version or are damaged anywhere.
std::optional<RiderPath> decodeRiderPath(std::string_view bytes, std::string* error);

}  // namespace vt
