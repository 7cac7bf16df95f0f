#include <cmath>
#include <functional>

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/physics/rigidbody.h"
#include "world/spawner.h"

namespace vt::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;

Prefab ball() {
  return Prefab{"Ball", [](Engine& e) -> GameObject& {
                  GameObject& o = e.createObject("Ball");
                  o.addComponent<Rigidbody>(1.0f);
                  o.addComponent<BoxCollider>();
                  return o;
                }};
}

// The first seed whose first throw lands at an x that `wanted` accepts: the
// routine draws its wait, then x.
uint64_t seedThrowingAt(const std::function<bool(int)>& wanted) {
  for (uint64_t seed = 1;; ++seed) {
    Random r(seed);
    r.range(0.5f, 0.5f);
    if (wanted(r.range(-150, 150))) return seed;
  }
}

TEST(Spawner, ThrowsEveryCopyUpAndInTowardXZeroAndFromZeroTowardPlusX) {
  struct Case {
    const char* name;
    std::function<bool(int)> wanted;
    float sideways;  // the sign the throw must have
  };
  for (const Case& c :
       {Case{"at 0", [](int x) { return x == 0; }, 1.0f}, Case{"right", [](int x) { return x > 100; }, -1.0f},
        Case{"left", [](int x) { return x < -100; }, 1.0f}}) {
    SCOPED_TRACE(c.name);
    Engine e(EngineConfig{{}, seedThrowingAt(c.wanted)});
    Spawner& s = e.createObject("Spawner").addComponent<Spawner>();
    s.Target = ball();
    s.forceScale = {4.0f, 10.0f, 1.0f};
    s.minSpawnTime = s.maxSpawnTime = 0.5f;
    s.minXForceFraction = s.minYForceFraction = 1.0f;
    for (int i = 0; i < 32; ++i) e.runFrame(kDt);  // the throw at 0.5 s, and a fixed step after it

    GameObject* copy = e.find("Ball");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(c.wanted(static_cast<int>(copy->transform().position().x)));
    EXPECT_NEAR(copy->transform().position().y, -100.0f, 1.0f);
    const Rigidbody& body = *copy->getComponent<Rigidbody>();
    // x factor in 1..2 times 4, y in 1..3 times 10 (less a few steps of gravity).
    EXPECT_GE(body.velocity().x * c.sideways, 4.0f);
    EXPECT_LE(body.velocity().x * c.sideways, 8.0f);
    EXPECT_GT(body.velocity().y, 9.0f);
    EXPECT_EQ(body.velocity().z, 0.0f);
    const glm::vec3 spin = body.angularVelocity();
    EXPECT_EQ(spin.x, 0.0f);
    EXPECT_EQ(spin.y, 0.0f);
    EXPECT_NE(spin.z, 0.0f);  // set on a copy whose body is made only at the next fixed step
    EXPECT_EQ(spin.z, std::round(spin.z));
    EXPECT_LT(std::abs(spin.z), 151.0f);
  }
}

TEST(Spawner, WithoutATargetKeepsWaitingAndThrowsNothing) {
  Engine e;
  Spawner& s = e.createObject("Spawner").addComponent<Spawner>();
  s.minSpawnTime = 0.1f;
  s.maxSpawnTime = 0.3f;
  for (int i = 0; i < 600; ++i) e.runFrame(kDt);
  EXPECT_EQ(e.objectCount(), 1u);
  EXPECT_EQ(e.runningRoutineCount(), 1u);

  s.Target = ball();  // set later, the same routine starts throwing
  for (int i = 0; i < 60; ++i) e.runFrame(kDt);
  EXPECT_GE(e.objectCount(), 4u);
}

}  // namespace
}  // namespace vt::test
