/*
 * Pins down the numeric conventions of the engine's math, transform and random helpers: angles in
 * degrees, axis directions, clamping, rounding and range ends. Each test stands alone, with
 * vectors compared through one shared tolerance helper. The transform test is a chain, so each
 * step starts from the pose the previous one left.
 */
#include <set>

#include <glm/gtc/epsilon.hpp>

#include "engine_fixture.h"
#include "platform/engine/math.h"
#include "platform/engine/random.h"

namespace vt::test {
namespace {

void expectVec(const glm::vec3& got, const glm::vec3& want) {
  EXPECT_NEAR(got.x, want.x, 1e-4f);
  EXPECT_NEAR(got.y, want.y, 1e-4f);
  EXPECT_NEAR(got.z, want.z, 1e-4f);
}

TEST(Math, EulerAnglesTurnTheAxesTheGameExpects) {
  const glm::quat yaw90 = eulerToQuat({0, 90, 0});
  expectVec(yaw90 * glm::vec3(-1, 0, 0), {0, 0, 1});  // local -x along the road
  expectVec(yaw90 * glm::vec3(0, 0, 1), {1, 0, 0});   // local +z across it
  // Order: z first, then x, then y.
  const glm::quat q = eulerToQuat({30, 40, 50});
  const glm::quat manual = glm::angleAxis(glm::radians(40.0f), glm::vec3(0, 1, 0)) *
                           glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)) *
                           glm::angleAxis(glm::radians(50.0f), glm::vec3(0, 0, 1));
  // A quaternion and its negation are the same rotation, so the dot product may be 1 or -1.
  EXPECT_NEAR(std::abs(glm::dot(q, manual)), 1.0f, 1e-6f);
}

TEST(Math, EulerAnglesReadBackInZeroTo360) {
  struct Case {
    glm::vec3 in, out;
  };
  const Case cases[] = {
      {{0, 90, 0}, {0, 90, 0}},     {{0, 0, -10}, {0, 0, 350}}, {{10, 90, 0}, {10, 90, 0}}, {{-20, 0, 0}, {340, 0, 0}},
      {{30, 40, 50}, {30, 40, 50}}, {{0, 450, 0}, {0, 90, 0}},  {{0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
    // The comparison is plain, with no wraparound: an angle of 0 read back as 359.99 would fail.
    expectVec(quatToEuler(eulerToQuat(c.in)), c.out);
  }
  // A level object reads z = 0 whatever its yaw.
  EXPECT_NEAR(quatToEuler(eulerToQuat({0, 123, 0})).z, 0.0f, 1e-4f);
}

TEST(Math, InterpolationClampsAndAnglesTakeTheShorterArc) {
  EXPECT_FLOAT_EQ(lerpClamped(0.0f, 10.0f, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(lerpClamped(0.0f, 10.0f, -1.0f), 0.0f);
  // The arc from 350 to 10 is +20, not -340, so halfway is 350 + 10 = 360. The result is not
  // wrapped back to 0.
  EXPECT_FLOAT_EQ(lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
  EXPECT_FLOAT_EQ(lerpAngle(10.0f, 350.0f, 0.5f), 0.0f);
  EXPECT_FLOAT_EQ(lerpAngle(0.0f, 90.0f, 5.0f), 90.0f);
  const glm::quat a = eulerToQuat({0, 0, 0}), b = eulerToQuat({0, 90, 0});
  EXPECT_NEAR(std::abs(glm::dot(slerpClamped(a, b, 3.0f), b)), 1.0f, 1e-6f);
}

TEST(Math, RoundsHalvesToEven) {
  // Only exact halves go to the even neighbour; 1.4 and -1.6 go to the nearest integer.
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-2.5f, -2}, {0.5f, 0}, {1.4f, 1}, {-1.6f, -2}};
  for (auto [in, out] : cases) EXPECT_EQ(roundHalfToEven(in), out) << in;
}

TEST(Transform, TranslateAndRotateInOwnAxesAndLookAt) {
  Engine e;
  Transform& t = e.createObject("O").transform();
  t.setEulerAngles({0, 90, 0});
  t.translate({-2, 0, 0});  // forward for a rider standing at yaw 90
  expectVec(t.position(), {0, 0, 2});
  t.rotate({0, -90, 0});
  expectVec(t.eulerAngles(), {0, 0, 0});
  t.lookAt({5, 0, 2});
  expectVec(t.forward(), {1, 0, 0});
  // Children follow their parent.
  Transform& child = e.createObject("C", &t.gameObject()).transform();
  // After lookAt the parent's +z points along world +x, so the child sits at (0, 0, 2) + (1, 0,
  // 0).
  child.setLocalPosition({0, 0, 1});
  expectVec(child.position(), {1, 0, 2});
}

TEST(Random, DrawsStayInTheirRangesAndReachTheirEnds) {
  Random r(7);
  std::set<int> ints;
  bool lowEnd = false, highEnd = false;
  // With this many draws, missing a given thousandth of the range has odds of about 0.999^20000,
  // or 2e-9.
  for (int i = 0; i < 20000; ++i) {
    // The integer form excludes its upper bound, while the float form below may return it.
    const int v = r.range(0, 5);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 5);
    ints.insert(v);
    const float f = r.range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    const float u = r.value();
    ASSERT_GE(u, 0.0f);
    ASSERT_LE(u, 1.0f);
    lowEnd |= u < 1e-3f;
    highEnd |= u > 1.0f - 1e-3f;
    ASSERT_NEAR(glm::length(r.onUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_EQ(ints.size(), 5u);
  EXPECT_TRUE(lowEnd && highEnd);
  EXPECT_EQ(r.range(3, 3), 3);
  // An empty or reversed integer range gives back its first argument.
  EXPECT_EQ(r.range(4, 2), 4);
  Random a(42), b(42);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.range(0, 1000), b.range(0, 1000));
}

}  // namespace
}  // namespace vt::test
