#include "platform/physics/physics_bridge.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/spinner.h"
#include "world/coin.h"
#include "world/coin_group.h"
#include "world/coin_magnet.h"
#include "world/road_pickups.h"
#include "world_fixture.h"

namespace vt::test {
namespace {

// An item as the road lays one: a trigger with its own light, a spinning
// look below it, listed by the road.
GameObject& addItem(World& w, const char* name, glm::vec3 at) {
  GameObject& item = w.e.createObject(name);
  item.setTag(name);
  item.transform().setPosition(at);
  item.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.6f), true);
  item.addComponent<Light>();
  GameObject& model = w.e.createObject("Model", &item);
  model.addComponent<Spinner>();
  w.e.createObject("part", &model).addComponent<MeshRenderer>(MeshKind::Box, glm::mat4(1.0f), glm::vec4(1.0f));
  RoadPickups::of(w.e).add(item);
  return item;
}

// The road lays pickups well ahead, so their bodies are made before the
// rider comes by; then the rider is put at z.
void passTo(World& w, float z) {
  w.frames(2);
  glm::vec3 at = w.moto().transform().position();
  at.z = z;
  w.moto().transform().setPosition(at);
  w.frames(1);
}

TEST(CoinMagnet, CoinsFarBehindTheRiderLeaveThePhysicsAndThePullAndLoseTheirLookButStayInTheScene) {
  World w;
  MotobicleScript& rider = w.addRider({0.0f, -0.7f, -100.0f});
  // In the order the road lays them, along z; each with a look below it.
  GameObject& gone = w.addCoin({0.0f, -0.9f, -61.0f}, true);
  GameObject& kept = w.addCoin({0.0f, -0.9f, -59.0f}, true);
  GameObject& ahead = w.addCoin({0.0f, -0.9f, 10.0f}, true);
  for (GameObject* coin : {&gone, &kept, &ahead}) w.e.createObject("Model", coin);
  passTo(w, 0.0f);
  PhysicsBridge& physics = PhysicsBridge::of(w.e);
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

// Items go the way coins go, through the same list.
TEST(RoadPickups, ItemsFarBehindTheRiderLoseBodyLookAndLightButStayInTheScene) {
  World w;
  w.addRider({0.0f, -0.7f, -100.0f});
  GameObject& gone = addItem(w, "Heart", {-0.5f, -0.8f, -61.0f});
  GameObject& goneCoin = w.addCoin({0.0f, -0.9f, -70.0f}, true);
  GameObject& kept = addItem(w, "Magnet", {-4.5f, -0.8f, -59.0f});
  passTo(w, 0.0f);
  PhysicsBridge& physics = PhysicsBridge::of(w.e);
  EXPECT_FALSE(physics.world().contains(physics.bodyOf(gone)));
  EXPECT_TRUE(gone.transform().children().empty());
  EXPECT_FALSE(gone.getComponent<Light>()->enabled);
  EXPECT_TRUE(gone.activeInHierarchy());
  EXPECT_EQ(w.e.findWithTag("Heart"), &gone);
  EXPECT_FALSE(physics.world().contains(physics.bodyOf(goneCoin)));

  EXPECT_TRUE(physics.world().isEnabled(physics.bodyOf(kept)));
  EXPECT_EQ(kept.transform().children().size(), 1u);
  EXPECT_TRUE(kept.getComponent<Light>()->enabled);
  std::vector<GameObject*> live;
  RoadPickups::of(w.e).forEachLive([&](GameObject& o) { live.push_back(&o); });
  EXPECT_THAT(live, ::testing::ElementsAre(&kept));
}

}  // namespace
}  // namespace vt::test
