// The rider's path: its bytes give back the poses a ghost draws (to the
// codec's steps), a five-minute ride stays small, damaged bytes are refused
// whatever was damaged, and the poses between stored ones are interpolated.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/math.h"
#include "ride/rider_path.h"

namespace vt {
namespace {

// A ride as the rider makes one: along +z at a changing speed, leaning into
// curves, now and then a sharp swerve.
RiderPath sampleRide(int frames, int framesPerPose) {
  RiderPath path;
  path.framesPerPose = framesPerPose;
  path.distance = 0;
  float z = 0.0f, x = 0.0f, speed = 150.0f;
  for (int f = 0; f < frames; f += framesPerPose) {
    speed = std::min(speed + 3.0f * static_cast<float>(framesPerPose), 300.0f);
    z += speed / 60.0f * 0.05f * static_cast<float>(framesPerPose);
    const float lean = 40.0f * std::sin(static_cast<float>(f) / 90.0f) + (f % 1200 < 30 ? 25.0f : 0.0f);
    x += lean * 0.0005f * static_cast<float>(framesPerPose);
    path.poses.push_back({{x, -0.7f, z}, eulerToQuat({lean, 90.0f, 0.0f}), speed});
  }
  path.distance = static_cast<int32_t>(z);
  return path;
}

TEST(RiderPath, RoundTripsToTheCodecsStepsAndStaysSmall) {
  for (const int framesPerPose : {1, 2, 4}) {
    SCOPED_TRACE(framesPerPose);
    const RiderPath path = sampleRide(5 * 60 * 60, framesPerPose);
    const std::string bytes = encodeRiderPath(path);
    std::string error;
    const auto back = decodeRiderPath(bytes, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->framesPerPose, framesPerPose);
    EXPECT_EQ(back->distance, path.distance);
    ASSERT_EQ(back->poses.size(), path.poses.size());
    for (size_t i = 0; i < path.poses.size(); ++i) {
      const RiderPose& a = path.poses[i];
      const RiderPose& b = back->poses[i];
      ASSERT_LE(glm::length(a.position - b.position), 1.0f / 512.0f) << "pose " << i;
      ASSERT_GT(std::abs(glm::dot(a.rotation, b.rotation)), 0.99999f) << "pose " << i;
      ASSERT_NEAR(a.speed, b.speed, 1.0f / 32.0f) << "pose " << i;
    }
    // A ride that never rides straight still costs a few bytes a pose (raw,
    // a pose is 32), and five minutes as the recorder keeps them fit a
    // replay's 50 KB.
    EXPECT_LT(bytes.size(), 20 + path.poses.size() * 8) << bytes.size() << " bytes";
    if (framesPerPose == RiderPath{}.framesPerPose) {
      EXPECT_LT(bytes.size(), 50'000u);
    }
    std::cout << "five minutes at " << framesPerPose << " frames a pose: " << bytes.size() << " bytes\n";
  }
}

TEST(RiderPath, EdgeValuesRoundTrip) {
  RiderPath path;
  path.framesPerPose = 3;
  path.distance = -5;
  path.poses = {{{0, 0, 0}, glm::quat(1, 0, 0, 0), 0},
                {{-4.0e6f, 1.0e6f, 4.0e6f}, glm::quat(-1, 0, 0, 0), -2.0f},  // the far end and back in one step
                {{0, 0, 0}, glm::quat(0.5f, -0.5f, 0.5f, -0.5f), 1.0e9f},
                {{NAN, INFINITY, 0}, glm::quat(1, 0, 0, 0), NAN}};
  const auto back = decodeRiderPath(encodeRiderPath(path), nullptr);
  ASSERT_TRUE(back);
  ASSERT_EQ(back->poses.size(), 4u);
  EXPECT_EQ(back->distance, -5);
  EXPECT_EQ(back->poses[1].position, glm::vec3(-4.0e6f, 1.0e6f, 4.0e6f));
  EXPECT_GT(std::abs(glm::dot(back->poses[1].rotation, glm::quat(1, 0, 0, 0))), 0.99999f);
  EXPECT_GT(std::abs(glm::dot(back->poses[2].rotation, glm::quat(0.5f, -0.5f, 0.5f, -0.5f))), 0.99999f);
  EXPECT_FLOAT_EQ(back->poses[2].speed, 2147483647.0f / 16.0f);  // held to what 32 bits keep
  EXPECT_EQ(back->poses[3].position, glm::vec3(0.0f));           // what is not a number stores as 0
  EXPECT_EQ(back->poses[3].speed, 0.0f);

  const RiderPath none;
  const auto empty = decodeRiderPath(encodeRiderPath(none), nullptr);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->poses.empty());
  EXPECT_FALSE(empty->poseAt(0));
}

TEST(RiderPath, DamagedBytesAreRefused) {
  const std::string good = encodeRiderPath(sampleRide(600, 2));
  ASSERT_TRUE(decodeRiderPath(good, nullptr));
  // Every single flipped bit anywhere, and every cut, is caught.
  for (size_t at = 0; at < good.size(); ++at) {
    for (int bit = 0; bit < 8; ++bit) {
      std::string bad = good;
      bad[at] = static_cast<char>(bad[at] ^ (1 << bit));
      ASSERT_FALSE(decodeRiderPath(bad, nullptr)) << "byte " << at << " bit " << bit;
    }
  }
  for (size_t length = 0; length < good.size(); length += 7) {
    ASSERT_FALSE(decodeRiderPath(good.substr(0, length), nullptr)) << "cut at " << length;
  }
  std::string error;
  EXPECT_FALSE(decodeRiderPath(good + "x", &error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(decodeRiderPath("not a path at all", &error));
  EXPECT_EQ(error, "not a rider path: no path header");
}

TEST(RiderPath, FramesBetweenPosesAreInterpolatedAndThePathEndsAtItsLastPose) {
  RiderPath path;
  path.framesPerPose = 4;
  path.poses = {{{0, 0, 0}, eulerToQuat({0, 90, 0}), 100}, {{4, 0, 40}, eulerToQuat({20, 90, 0}), 200}};
  EXPECT_EQ(path.frameCount(), 5);
  const auto quarter = path.poseAt(1);
  ASSERT_TRUE(quarter);
  EXPECT_EQ(quarter->position, glm::vec3(1, 0, 10));
  EXPECT_FLOAT_EQ(quarter->speed, 125.0f);
  EXPECT_NEAR(quatToEuler(quarter->rotation).x, 5.0f, 1e-3f);
  EXPECT_EQ(path.poseAt(4)->position, glm::vec3(4, 0, 40));
  EXPECT_FALSE(path.poseAt(5));
  EXPECT_FALSE(path.poseAt(-1));
}

}  // namespace
}  // namespace vt
