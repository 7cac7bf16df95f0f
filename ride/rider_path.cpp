/*
 * Stores a ride as poses at a fixed spacing, gives back the pose at any covered frame, and turns
 * the path into checked bytes and back. Encoding rounds each pose to whole units in seven channels
 * and writes how much each channel's step differs from its previous step. Decoding checks the CRC
 * first, then adds those differences up again from the same zero start. The two loops mirror each
 * other, so a change to the units, the channel order or the header in one needs the same change in
 * the other.
 */
#include "ride/rider_path.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/engine/byte_codec.h"
#include "platform/engine/math.h"

namespace vt {

namespace {

constexpr std::string_view kMagic = "VTRP";
constexpr uint8_t kVersion = 1;
constexpr int32_t kMaxFramesPerPose = 60;
constexpr int64_t kMaxTurn = int64_t{1} << 34;

// Channels of a pose, each a whole number of its own unit: the position,
// the rotation as the engine's Euler angles (a leaning rider turns about one
// axis, so one angle changes where all four of a quaternion's parts would),
// and the speed.
constexpr int kChannels = 7;
constexpr double kPositionUnit = 512.0;
constexpr double kAngleUnit = 128.0;  // per degree
constexpr double kSpeedUnit = 16.0;
constexpr std::array<double, kChannels> kUnits{kPositionUnit, kPositionUnit, kPositionUnit, kAngleUnit,
                                               kAngleUnit,    kAngleUnit,    kSpeedUnit};
// A full turn in angle units, 46080.
constexpr int64_t kFullTurn = 360 * 128;
constexpr bool isAngle(int channel) { return channel >= 3 && channel <= 5; }
using Channels = std::array<int64_t, kChannels>;

// An angle's step the short way round, in [-half a turn, half a turn).
int64_t shortWay(int64_t step) {
  // From 359 degrees to 1 the raw step is 128 - 45952 = -45824, which comes out as 256, or 2
  // degrees forward. Exactly half a turn comes out as -23040 in either direction.
  const int64_t s = ((step % kFullTurn) + kFullTurn + kFullTurn / 2) % kFullTurn;
  return s - kFullTurn / 2;
}
// The remainder of a negative number is negative in C++, hence the added turn: -128 becomes 45952.
int64_t wrapTurn(int64_t angle) { return ((angle % kFullTurn) + kFullTurn) % kFullTurn; }

// Held to the 32-bit range a decoder accepts, so any float encodes.
int64_t quantise(float value, double unit) {
  // NaN and infinity become 0, as converting them to an integer is undefined.
  if (!std::isfinite(value)) return 0;
  const double q = std::round(static_cast<double>(value) * unit);
  return static_cast<int64_t>(
      std::clamp(q, double{std::numeric_limits<int32_t>::min()}, double{std::numeric_limits<int32_t>::max()}));
}

Channels channelsOf(const RiderPose& p) {
  const glm::vec3 euler = quatToEuler(p.rotation);
  const float values[kChannels] = {p.position.x, p.position.y, p.position.z, euler.x, euler.y, euler.z, p.speed};
  Channels c{};
  for (int i = 0; i < kChannels; ++i) c[i] = quantise(values[i], kUnits[i]);
  // Wrapped after rounding, because 359.999 degrees rounds to 46080, a full turn, and must be
  // stored as 0.
  for (int i = 3; i <= 5; ++i) c[i] = wrapTurn(c[i]);
  return c;
}

RiderPose poseOf(const Channels& c) {
  auto f = [&](int i) { return static_cast<float>(static_cast<double>(c[i]) / kUnits[i]); };
  RiderPose p;
  p.position = {f(0), f(1), f(2)};
  p.rotation = eulerToQuat({f(3), f(4), f(5)});
  p.speed = f(6);
  return p;
}

uint32_t crc32(std::string_view bytes) {
  // Built on the first call and kept; each entry is the effect of one byte's eight bit steps.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  uint32_t c = 0xFFFFFFFFu;
  for (const char b : bytes) c = table[(c ^ static_cast<uint8_t>(b)) & 0xFFu] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

bool inInt32(int64_t v) { return v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max(); }

std::optional<RiderPath> refuse(std::string* error, const char* why) {
  if (error) *error = std::string("not a rider path: ") + why;
  return std::nullopt;
}

}  // namespace

int64_t RiderPath::frameCount() const {
  // An empty path must leave here, since size() - 1 would wrap round. Three poses at 2 frames each
  // cover 5 frames, 0 to 4.
  if (poses.empty()) return 0;
  return static_cast<int64_t>(poses.size() - 1) * framesPerPose + 1;
}

std::optional<RiderPose> RiderPath::poseAt(int64_t frame) const {
  if (frame < 0 || frame >= frameCount()) return std::nullopt;
  // Keeps the division below from a spacing of zero.
  const int64_t step = std::max(framesPerPose, 1);
  const auto i = static_cast<size_t>(frame / step);
  const int64_t into = frame % step;
  // The last covered frame falls on the last pose and returns here, so poses[i + 1] exists below.
  // With a spacing of 2, frame 3 lies halfway between poses 1 and 2.
  if (into == 0) return poses[i];
  const float t = static_cast<float>(into) / static_cast<float>(step);
  const RiderPose& a = poses[i];
  const RiderPose& b = poses[i + 1];
  return RiderPose{glm::mix(a.position, b.position, t), glm::slerp(a.rotation, b.rotation, t),
                   a.speed + (b.speed - a.speed) * t};
}

// Header: "VTRP", version, frames a pose, distance, pose count; then each
// pose as a byte saying which channels changed their change, and those
// changes' changes; then the CRC-32.
std::string encodeRiderPath(const RiderPath& path) {
  ByteWriter out;
  out.raw(kMagic);
  out.byte(kVersion);
  // Held to the range the decoder accepts.
  out.byte(static_cast<uint8_t>(std::clamp(path.framesPerPose, 1, kMaxFramesPerPose)));
  out.signedNumber(path.distance);
  const size_t count = std::min(path.poses.size(), kMaxRiderPoses);
  out.number(count);
  // Both start at zero, as in the decoder, so the first pose carries its full values.
  Channels last{}, lastStep{};
  for (size_t i = 0; i < count; ++i) {
    const Channels now = channelsOf(path.poses[i]);
    Channels turn{};
    uint8_t changed = 0;
    for (int c = 0; c < kChannels; ++c) {
      const int64_t step = isAngle(c) ? shortWay(now[c] - last[c]) : now[c] - last[c];
      // Positions 100, 110, 120, 131 have steps 100, 10, 10, 11 and store 100, -90, 0, 1. The 0
      // leaves its bit clear and takes no bytes.
      turn[c] = step - lastStep[c];
      if (turn[c] != 0) changed |= static_cast<uint8_t>(1u << c);
      lastStep[c] = step;
    }
    out.byte(changed);
    for (int c = 0; c < kChannels; ++c) {
      if (changed & (1u << c)) out.signedNumber(turn[c]);
    }
    // Steps are taken between rounded values, the same ones the decoder rebuilds, so rounding
    // errors do not add up along the path.
    last = now;
  }
  const uint32_t check = crc32(out.bytes());
  // Low byte first, as the decoder reads it.
  for (int k = 0; k < 4; ++k) out.byte(static_cast<uint8_t>((check >> (8 * k)) & 0xFFu));
  return out.take();
}

std::optional<RiderPath> decodeRiderPath(std::string_view bytes, std::string* error) {
  // The least length is magic, version, spacing and check, 10 bytes, which also keeps the
  // subtraction below from wrapping.
  if (bytes.size() < kMagic.size() + 2 + 4 || bytes.substr(0, kMagic.size()) != kMagic) {
    return refuse(error, "no path header");
  }
  const std::string_view body = bytes.substr(0, bytes.size() - 4);
  uint32_t stored = 0;
  for (int k = 0; k < 4; ++k) stored |= static_cast<uint32_t>(static_cast<uint8_t>(bytes[body.size() + k])) << (8 * k);
  if (crc32(body) != stored) return refuse(error, "its check does not match (a damaged file)");

  ByteReader in(body.substr(kMagic.size()));
  uint8_t version = 0, framesPerPose = 0;
  if (!in.byte(version) || version != kVersion) return refuse(error, "another version");
  if (!in.byte(framesPerPose) || framesPerPose < 1 || framesPerPose > kMaxFramesPerPose) {
    return refuse(error, "frames a pose out of range");
  }
  int64_t distance = 0;
  uint64_t count = 0;
  if (!in.signedNumber(distance) || !inInt32(distance)) return refuse(error, "distance out of range");
  if (!in.number(count) || count > kMaxRiderPoses) return refuse(error, "too many poses");

  RiderPath path;
  path.framesPerPose = framesPerPose;
  path.distance = static_cast<int32_t>(distance);
  path.poses.reserve(std::min(static_cast<size_t>(count), body.size()));  // a pose takes a byte at least
  Channels last{}, lastStep{};
  for (uint64_t i = 0; i < count; ++i) {
    uint8_t changed = 0;
    if (!in.byte(changed)) return refuse(error, "cut short");
    // Seven channels use bits 0 to 6, so bit 7 must be clear.
    if (changed >> kChannels) return refuse(error, "a pose of more channels than a pose has");
    Channels now{};
    for (int c = 0; c < kChannels; ++c) {
      // Stays 0 for a channel whose bit is clear, which then repeats its last step.
      int64_t turn = 0;
      if ((changed & (1u << c)) && !in.signedNumber(turn)) return refuse(error, "cut short");
      // The encoder's values lie in 32 bits, so its steps lie in 33 and their
      // changes in 34: anything beyond is damage, refused before any sum
      // could overflow.
      if (turn > kMaxTurn || turn < -kMaxTurn) return refuse(error, "a value out of range");
      const int64_t step = lastStep[c] + turn;
      if (isAngle(c)) {
        // The same half-open range that shortWay gives.
        if (step < -kFullTurn / 2 || step >= kFullTurn / 2) return refuse(error, "an angle's step out of range");
        now[c] = wrapTurn(last[c] + step);
      } else {
        now[c] = last[c] + step;
        // Keeping each value in 32 bits also bounds the next pose's sums.
        if (!inInt32(now[c])) return refuse(error, "a value out of range");
      }
      lastStep[c] = step;
    }
    path.poses.push_back(poseOf(now));
    last = now;
  }
  // The pose count must account for every byte before the check.
  if (!in.done()) return refuse(error, "bytes after the last pose");
  return path;
}

}  // namespace vt
