#include "platform/physics/physics_world.h"
#include "platform/physics/physics_bridge.h"
#include "platform/physics/rigidbody.h"
#include "world/coin.h"
#include "world/coin_group.h"
#include "world/coin_magnet.h"
#include "world_fixture.h"

namespace vt::test {
namespace {


TEST(CoinMagnet, CoinsFarBehindTheRiderLeaveThePhysicsAndThePullAndLoseTheirLookButStayInTheScene) {
  World w;
  MotobicleScript& rider = w.addRider({0.0f, -0.7f, 0.0f});
  // In the order the road lays them, along z; each with a look below it.
  GameObject& gone = w.addCoin({0.0f, -0.9f, -61.0f}, true);
  GameObject& kept = w.addCoin({0.0f, -0.9f, -59.0f}, true);
  GameObject& ahead = w.addCoin({0.0f, -0.9f, 10.0f}, true);
  for (GameObject* coin : {&gone, &kept, &ahead}) w.e.createObject("Model", coin);
  w.frames(2);
  PhysicsBridge& physics = w.e.physics();
  auto simulated = [&](const GameObject& coin) { return physics.world().isEnabled(physics.bodyOf(coin)); };
  const CoinMagnet& magnet = *w.e.findObjectOfType<CoinMagnet>();
  EXPECT_FALSE(simulated(gone));
  EXPECT_FALSE(physics.world().contains(physics.bodyOf(gone)));  // nothing of its body is kept
  EXPECT_TRUE(gone.transform().children().empty());
  EXPECT_TRUE(simulated(kept));
  EXPECT_TRUE(simulated(ahead));
  EXPECT_EQ(kept.transform().children().size(), 1u);
  EXPECT_TRUE(gone.activeInHierarchy());
  EXPECT_EQ(w.e.findAllWithTag("Coin").size(), 3u);
  EXPECT_EQ(magnet.coinCount(), 2u);

  w.moto().transform().setPosition({0.0f, -0.7f, 20.0f});
  w.frames(1);
  EXPECT_FALSE(simulated(kept));
  EXPECT_TRUE(simulated(ahead));
  EXPECT_EQ(magnet.coinCount(), 1u);

  // The pull goes on for what is near: 10 behind, halved in a frame of 0.5 s.
  rider.isMagnet = true;
  w.frames(1, 0.5f);
  EXPECT_NEAR(ahead.transform().position().z, 15.0f, 1e-4f);
  EXPECT_EQ(gone.transform().position().z, -61.0f);
}

}  // namespace
}  // namespace vt::test
