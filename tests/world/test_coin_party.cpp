#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/allocation_counter.h"
#include "platform/engine/engine.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "world/coin_party.h"

namespace vt::test {
namespace {

constexpr float kDt = 1.0f / 60.0f;
using State = ParticleSystem::State;

// A fountain (throwing nothing unless asked), a camera looking along +z, a
// floor at y 0 (coin size 0.5, so the coins' floor is 0.25), a collector and
// one light. The particle systems come first, so each frame they move their
// particles before the fountain reads them.
struct Fountain {
  explicit Fountain(int maxCoins = 1000, float emissionRate = 0.0f) {
    ParticleSystem::Settings still;
    still.startSpeed = 0.0f;
    still.startSize = 0.5f;
    coins = &e.createObject("Coins").addComponent<ParticleSystem>(still);
    glows = &e.createObject("Glows").addComponent<ParticleSystem>(still);
    GameObject& camera = e.createObject("Main Camera");
    camera.transform().setPosition({0.0f, 2.0f, -10.0f});
    camera.addComponent<Camera>();
    floor = &e.createObject("Floor");
    collector = &e.createObject("Collector");
    collector->transform().setPosition({0.0f, 2.0f, 0.0f});
    GameObject& lamp = e.createObject("Lamp");
    lamp.transform().setPosition({0.0f, 6.0f, 0.0f});
    light = &lamp.addComponent<Light>(glm::vec3(1.0f, 0.9f, 0.6f), 20.0f, 1.5f);

    GameObject& o = e.createObject("CoinParty");
    o.transform().setPosition({0.0f, 1.0f, 0.0f});
    party = &o.addComponent<CoinParty>();
    party->coinSystem = coins;
    party->glowSystem = glows;
    party->emissionRate = emissionRate;
    party->maxCoins = maxCoins;
    party->ambientColor = {0.2f, 0.15f, 0.05f, 1.0f};
    party->floor = floor;
    party->usedLights = {light};
    party->player = collector;
    e.runFrame(kDt);  // start, and the first frame that parks everything
  }

  // Makes slot i a live coin with this particle and spin.
  void place(int i, glm::vec3 at, glm::vec3 velocity = glm::vec3(0.0f), float rotation = 90.0f,
             float rotationSpeed = 0.0f, float lifetime = 5.0f) {
    std::vector<State> all(static_cast<size_t>(coins->particleCount()));
    coins->GetParticles(all);
    all[static_cast<size_t>(i)].position = at;
    all[static_cast<size_t>(i)].velocity = velocity;
    coins->SetParticles(all, static_cast<int>(all.size()));
    party->coins[static_cast<size_t>(i)] = {rotation, rotationSpeed, lifetime};
  }
  const State& coin(int i) const { return coins->particles()[static_cast<size_t>(i)]; }
  const State& glow(int i) const { return glows->particles()[static_cast<size_t>(i)]; }
  bool live(int i) const { return party->coins[static_cast<size_t>(i)].lifetime < party->longLifetime - 1.0f; }

  Engine e;
  ParticleSystem* coins = nullptr;
  ParticleSystem* glows = nullptr;
  GameObject* floor = nullptr;
  GameObject* collector = nullptr;
  Light* light = nullptr;
  CoinParty* party = nullptr;
};

const glm::vec3 kPark(-9999.0f);

TEST(CoinParty, FirstFrameParksEveryParticleAndThrowsNothing) {
  Fountain f(1000, 570.0f);  // would throw 10 a frame (9.5, rounded up)
  ASSERT_EQ(f.coins->particleCount(), 1000);
  ASSERT_EQ(f.glows->particleCount(), 125);
  for (const State& p : f.coins->particles()) ASSERT_EQ(p.position, kPark);
  for (const State& p : f.glows->particles()) ASSERT_EQ(p.position, kPark);
  for (int i = 0; i < 1000; ++i) ASSERT_FALSE(f.live(i));
  EXPECT_EQ(f.party->coinID, 0);

  f.e.runFrame(kDt);
  EXPECT_EQ(f.party->coinID, 10);
  EXPECT_TRUE(f.live(0));
  EXPECT_EQ(f.coin(0).position, glm::vec3(0.0f, 1.0f, 0.0f));  // thrown from the fountain itself
  EXPECT_EQ(f.coin(0).velocity.z, 0.0f);
  EXPECT_FALSE(f.live(10));
}

TEST(CoinParty, CollectsStrictlyInsideTheDistanceAndExpiresPastItsLifetime) {
  struct Case {
    float offset;    // from the collector, along x
    float lifetime;  // seconds left before the frame
    bool freed;
  };
  for (const Case& c : {Case{1.0f, 5.0f, false}, Case{0.999f, 5.0f, true}, Case{0.0f, 5.0f, true},
                        Case{5.0f, 0.001f, false}, Case{5.0f, -0.001f, true}}) {
    SCOPED_TRACE(testing::Message() << "offset " << c.offset << " lifetime " << c.lifetime);
    Fountain f;
    f.place(3, {c.offset, 2.0f, 0.0f}, glm::vec3(0.0f), 90.0f, 0.0f, c.lifetime);
    f.e.runFrame(kDt);
    EXPECT_EQ(f.coin(3).position == kPark, c.freed);
    f.e.runFrame(kDt);
    EXPECT_EQ(f.live(3), !c.freed && c.lifetime > kDt);
  }
}

TEST(CoinParty, BouncesAFallingCoinOffTheFloorAndLiftsARisingOne) {
  Fountain f;
  f.place(0, {-2.0f, 0.1f, 0.0f}, {0.5f, -3.0f, 0.0f});
  f.place(1, {2.0f, 0.1f, 0.0f}, {0.5f, 1.0f, 0.0f});
  f.e.runFrame(kDt);
  const float g = f.party->gravity * kDt;

  // Moved by the system first (0.1 - 3 / 60), then bounced where it is.
  EXPECT_NEAR(f.coin(0).position.y, 0.05f, 1e-5f);
  EXPECT_NEAR(f.coin(0).velocity.y, 0.8f * (3.0f + g), 1e-5f);
  EXPECT_FLOAT_EQ(f.coin(0).velocity.x, 0.5f);
  // Already rising: put on the floor (0 + half the coin's 0.5), speed kept.
  EXPECT_FLOAT_EQ(f.coin(1).position.y, 0.25f);
  EXPECT_NEAR(f.coin(1).velocity.y, 1.0f - g, 1e-5f);
}

TEST(CoinParty, SpinAtExactly360ShowsTheLastFrame) {
  Fountain f;
  // A light on the coins' left: only frames turned toward -x catch it.
  f.light->transform().setPosition({-4.0f, 2.0f, 0.0f});
  f.place(0, {0.0f, 2.0f, 4.0f}, glm::vec3(0.0f), 360.0f);
  f.place(1, {0.0f, 2.0f, 4.0f}, glm::vec3(0.0f), 359.9f);
  f.place(2, {0.0f, 2.0f, 4.0f}, glm::vec3(0.0f), 0.0f);
  f.e.runFrame(kDt);

  EXPECT_EQ(f.party->coins[0].rotation, 360.0f);
  EXPECT_EQ(f.coin(0).colour, f.coin(1).colour);
  EXPECT_NE(f.coin(0).colour, f.coin(2).colour);
  // The spin angle travels in the age fraction: 360 degrees is the end of the turn.
  EXPECT_FLOAT_EQ(f.coin(0).remainingLifetime / f.coin(0).startLifetime, 1.0f);
}

TEST(CoinParty, ADisabledLightAddsNothing) {
  Fountain f;
  f.party->ambientColor = {0.5f, 1.0f, 2.0f, 1.0f};
  f.place(0, {0.0f, 2.0f, 4.0f}, glm::vec3(0.0f), 0.0f);  // face on to the camera
  f.light->enabled = false;
  f.e.runFrame(kDt);
  // Ambient / 4 and an even 0.5 alpha, each truncated to 8 bits.
  EXPECT_EQ(f.coin(0).colour, glm::u8vec4(31, 63, 127, 127));

  f.light->enabled = true;
  f.e.runFrame(kDt);
  EXPECT_GT(f.coin(0).colour.r, 31);
  EXPECT_GT(f.coin(0).colour.a, 127);  // lit from above
}

TEST(CoinParty, GlowSlotsWrapWithinAFrameAndOnlyTheUsedOnesAreReleased) {
  Fountain f(16);  // two glow slots
  ASSERT_EQ(f.party->maxGlows, 2);
  f.party->ambientColor = {4.0f, 4.0f, 4.0f, 1.0f};
  f.light->enabled = false;
  for (int i = 0; i < 5; ++i) f.place(i, {static_cast<float>(i), 2.0f, 4.0f});
  f.e.runFrame(kDt);

  // Coins 0..4 took slots 0, 1, 0, 1, 0.
  EXPECT_EQ(f.party->glowID, 1);
  EXPECT_EQ(f.glow(0).position, f.coin(4).position);
  EXPECT_EQ(f.glow(1).position, f.coin(3).position);
  EXPECT_EQ(f.glow(0).colour.a, 255);

  const glm::vec3 lastOfSlot1 = f.glow(1).position;
  f.party->ambientColor = glm::vec4(0.0f);  // nothing glows now
  f.e.runFrame(kDt);
  EXPECT_EQ(f.party->glowID, 0);
  EXPECT_EQ(f.glow(0).position, kPark);
  EXPECT_EQ(f.glow(1).position, lastOfSlot1);
}

TEST(CoinParty, AFrameAfterStartAllocatesNothing) {
  Fountain f(1000, 10.0f);
  f.e.runFrame(kDt);
  const long before = allocations.load();
  for (int i = 0; i < 600; ++i) f.party->Update();
  EXPECT_EQ(allocations.load() - before, 0);
}

}  // namespace
}  // namespace vt::test
