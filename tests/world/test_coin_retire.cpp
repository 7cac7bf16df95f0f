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
  glm::vec3 at = w.moto().transform().position();
  at.z = z;
  w.moto().transform().setPosition(at);
  w.frames(1);
}

// What stays of the frozen objects named `name`.
std::vector<FrozenObject> frozenNamed(const Engine& e, const std::string& name) {
  std::vector<FrozenObject> out;
  for (const FrozenObject& o : e.frozenObjects().inCreationOrder()) {
    if (*o.name == name) out.push_back(o);
  }
  return out;
}

std::vector<std::string> componentNames(const FrozenObject& o) {
  std::vector<std::string> out;
  for (const FrozenComponent& c : *o.components) out.emplace_back(c.typeName());
  return out;
}

TEST(CoinMagnet, CoinsFarBehindTheRiderLeaveThePhysicsThePullAndTheirLookAndStayInTheSceneFrozen) {
  World w;
  MotobicleScript& rider = w.addRider({0.0f, -0.7f, -100.0f});
  // In the order the road lays them, along z; each with a look below it.
  GameObject& gone = w.addCoin({0.0f, -0.9f, -61.0f}, true);
  GameObject& kept = w.addCoin({0.0f, -0.9f, -59.0f}, true);
  GameObject& ahead = w.addCoin({0.0f, -0.9f, 10.0f}, true);
  for (GameObject* coin : {&gone, &kept, &ahead}) w.e.createObject("Model", coin);
  w.frames(2);
  PhysicsBridge& physics = PhysicsBridge::of(w.e);
  const physics::BodyId goneBody = physics.bodyOf(gone);
  const ObjectRef goneRef = &gone;
  ASSERT_TRUE(physics.world().contains(goneBody));
  passTo(w, 0.0f);
  auto simulated = [&](const GameObject& coin) { return physics.world().isEnabled(physics.bodyOf(coin)); };
  const CoinMagnet& magnet = *w.e.findObjectOfType<CoinMagnet>();
  EXPECT_FALSE(physics.world().contains(goneBody));  // nothing of its body is kept
  EXPECT_FALSE(goneRef);
  EXPECT_EQ(w.named("Model").size(), 2u);  // its look went with it
  EXPECT_TRUE(simulated(kept));
  EXPECT_TRUE(simulated(ahead));
  EXPECT_EQ(kept.transform().children().size(), 1u);
  EXPECT_EQ(w.e.findAllWithTag("Coin").size(), 2u);
  EXPECT_EQ(w.e.frozenObjects().countWithTag("Coin"), 1u);
  EXPECT_EQ(magnet.coinCount(), 2u);

  const physics::BodyId keptBody = physics.bodyOf(kept);
  const ObjectRef keptRef = &kept;
  w.moto().transform().setPosition({0.0f, -0.7f, 20.0f});
  w.frames(1);
  EXPECT_FALSE(physics.world().contains(keptBody));
  EXPECT_FALSE(keptRef);
  EXPECT_TRUE(simulated(ahead));
  EXPECT_EQ(magnet.coinCount(), 1u);

  // The pull goes on for what is near: 10 behind, halved in a frame of 0.5 s.
  rider.isMagnet = true;
  w.frames(1, 0.5f);
  EXPECT_NEAR(ahead.transform().position().z, 15.0f, 1e-4f);
  // The frozen stay where they were left, shown, with their components.
  const std::vector<FrozenObject> coins = frozenNamed(w.e, "Coin");
  ASSERT_EQ(coins.size(), 2u);
  EXPECT_EQ(coins[0].position, glm::vec3(0.0f, -0.9f, -61.0f));
  EXPECT_EQ(coins[1].position, glm::vec3(0.0f, -0.9f, -59.0f));
  EXPECT_TRUE(coins[0].active);
  EXPECT_EQ(*coins[0].tag, "Coin");
  EXPECT_THAT(componentNames(coins[0]), ::testing::ElementsAre("BoxCollider", "Coin"));
}

// Items go the way coins go, through the same list.
TEST(RoadPickups, ItemsFarBehindTheRiderLoseBodyLookAndLightAndStayInTheSceneFrozen) {
  World w;
  w.addRider({0.0f, -0.7f, -100.0f});
  GameObject& gone = addItem(w, "Heart", {-0.5f, -0.8f, -61.0f});
  GameObject& goneCoin = w.addCoin({0.0f, -0.9f, -70.0f}, true);
  GameObject& kept = addItem(w, "Magnet", {-4.5f, -0.8f, -59.0f});
  w.frames(2);
  PhysicsBridge& physics = PhysicsBridge::of(w.e);
  const physics::BodyId goneBodies[] = {physics.bodyOf(gone), physics.bodyOf(goneCoin)};
  // The light is off from the frame it is retired on, before it freezes.
  const Light& goneLight = *gone.getComponent<Light>();
  w.moto().transform().setPosition({0.0f, -0.7f, 0.0f});
  bool lightOffInTheFrame = false;
  w.e.draw = [&](Engine&) { lightOffInTheFrame = !goneLight.enabled; };
  w.frames(1);
  w.e.draw = nullptr;
  EXPECT_TRUE(lightOffInTheFrame);
  for (physics::BodyId body : goneBodies) EXPECT_FALSE(physics.world().contains(body));
  EXPECT_EQ(w.e.findWithTag("Heart"), nullptr);
  const std::vector<FrozenObject> hearts = frozenNamed(w.e, "Heart");
  ASSERT_EQ(hearts.size(), 1u);
  EXPECT_EQ(hearts[0].position, glm::vec3(-0.5f, -0.8f, -61.0f));
  EXPECT_TRUE(hearts[0].active);
  EXPECT_THAT(componentNames(hearts[0]), ::testing::ElementsAre("BoxCollider", "Light"));

  EXPECT_TRUE(physics.world().isEnabled(physics.bodyOf(kept)));
  EXPECT_EQ(kept.transform().children().size(), 1u);
  EXPECT_TRUE(kept.getComponent<Light>()->enabled);
  std::vector<GameObject*> live;
  RoadPickups::of(w.e).forEachLive([&](GameObject& o) { live.push_back(&o); });
  EXPECT_THAT(live, ::testing::ElementsAre(&kept));
}

// An empty group is left as the road left it, frozen; a coin's other parents are not.
TEST(CoinGroup, ItsRootFreezesOnceItsLastCoinIsCollectedOrFrozen) {
  for (const bool lastFrozen : {false, true}) {
    SCOPED_TRACE(lastFrozen ? "the last frozen" : "the last collected");
    World w;
    w.addRider({0.0f, -0.7f, 0.0f});
    GameObject& group = w.e.createObject("Group");
    group.addComponent<CoinGroup>();
    GameObject& plain = w.e.createObject("Plain");
    GameObject* coins[3];
    for (int i = 0; i < 3; ++i) {
      coins[i] = &w.e.createObject("Coin", i < 2 ? &group : &plain);
      coins[i]->addComponent<Coin>();
    }
    w.frames(1);
    w.e.destroy(*coins[0]);
    w.e.destroy(*coins[2]);
    w.frames(1);
    EXPECT_EQ(w.named("Group").size(), 1u);
    EXPECT_EQ(w.named("Plain").size(), 1u);
    if (lastFrozen) {
      w.e.freeze(*coins[1]);
    } else {
      w.e.destroy(*coins[1]);
    }
    w.frames(1);
    EXPECT_TRUE(w.named("Group").empty());
    EXPECT_EQ(frozenNamed(w.e, "Group").size(), 1u);
    EXPECT_EQ(frozenNamed(w.e, "Coin").size(), lastFrozen ? 1u : 0u);
  }
}

}  // namespace
}  // namespace vt::test
