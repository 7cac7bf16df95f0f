#include "world/add_path_script.h"

#include <optional>

#include "platform/engine/random.h"
#include "world/path_script.h"
#include "world/road_pickups.h"
#include "world_fixture.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;

constexpr float kLength = 100.0f;
const glm::vec3 kStart{1.5f, -0.5f, 40.0f};

Prefab segmentPrefab(const std::string& name, glm::vec3 at = glm::vec3(0.0f)) {
  return Prefab{name, [=](Engine& e) -> GameObject& {
                  GameObject& o = e.createObject(name);
                  o.transform().setPosition(at);
                  o.addComponent<PathScript>().lenght = kLength;
                  return o;
                }};
}

struct RoadScene : ::testing::Test {
  explicit RoadScene(uint64_t seed = 1) : w(seed) {
    w.e.registerScene("Ride", [&](Engine& e) {
      w.addRider({0.0f, 0.0f, -1000.0f});  // far back: nothing hides until a test moves it
      GameObject& o = e.createObject("AddPaths");
      streamer = &o.addComponent<AddPathScript>();
      streamer->paths = {segmentPrefab("Road0"), segmentPrefab("Road1", {0.0f, 0.0f, 5000.0f})};
      streamer->coins = {markerPrefab("Group", "Untagged", {2.0f, 0.25f, -7.0f})};
      for (Prefab* item :
           {&streamer->heartItem, &streamer->praticleBonus, &streamer->magnetItem, &streamer->bossBlueItem}) {
        *item = markerPrefab("Item", "Heart");
      }
      streamer->lenghtPath = kLength;
      streamer->positionNow = kStart;
    });
  }
  World w;
  AddPathScript* streamer = nullptr;
};

// Seeds found by replaying the engine's generator. The start's draws are the
// segment's group count, then the branch (3 = item).
uint64_t seedForStart(int count) {
  for (uint64_t s = 1;; ++s) {
    Random r(s);
    if (r.range(0, 5) == count && r.range(0, 5) != 3) return s;
  }
}

// AddCoins alone: the branch, then for an item its number r.
uint64_t seedFor(int branch, std::optional<int> item = std::nullopt) {
  for (uint64_t s = 1;; ++s) {
    Random r(s);
    const int b = r.range(0, 5);
    if ((branch == 3) != (b == 3)) continue;
    if (!item || r.range(0, 100) == *item) return s;
  }
}

struct SeededRoadScene : RoadScene {
  SeededRoadScene() : RoadScene(seedForStart(3)) {}
};

TEST_F(SeededRoadScene, CopiesTheChosenBackgroundThreeTimesAndLaysExactlyOneSegmentAtStart) {
  w.manager->bgIndexNow = 1;
  w.e.loadSceneNow("Ride");
  ASSERT_EQ(streamer->pathsUse.size(), 3u);
  EXPECT_EQ(w.named("Road1").size(), 3u);
  EXPECT_TRUE(w.named("Road0").empty());
  // Created, not yet laid: the copies stay where the template puts them.
  for (const ObjectRef& c : streamer->pathsUse) EXPECT_EQ(c->transform().position().z, 5000.0f);

  w.frames(1);
  std::vector<bool> inUse;
  for (const ObjectRef& c : streamer->pathsUse) inUse.push_back(c->getComponent<PathScript>()->isUse);
  EXPECT_THAT(inUse, ElementsAre(true, false, false));
  EXPECT_EQ(streamer->pathsUse[0]->transform().position(), kStart);
  EXPECT_EQ(streamer->positionNow, kStart);
  EXPECT_FALSE(streamer->addAble);
  // Its coins come at once, one length ahead.
  const auto groups = w.named("Group");
  ASSERT_EQ(groups.size(), 3u);
  for (GameObject* g : groups) EXPECT_EQ(g->transform().position(), glm::vec3(2.0f, 0.25f, kStart.z + kLength));
}

TEST_F(RoadScene, LaysCopiesAlternatelyAndRelaysACopyThatHidItself) {
  w.e.loadSceneNow("Ride");
  w.frames(1);
  auto laid = [&] {
    for (size_t i = 0; i < 3; ++i) {
      if (streamer->pathsUse[i]->transform().position() == streamer->positionNow) return static_cast<int>(i);
    }
    return -1;
  };
  std::vector<int> order{laid()};
  auto next = [&] {
    streamer->addAble = true;
    w.frames(1);
    EXPECT_FALSE(streamer->addAble);
    order.push_back(laid());
  };
  next();
  next();
  next();
  // Segments sit one length apart along z from the start value; x and y never change.
  EXPECT_EQ(streamer->positionNow, kStart + glm::vec3(0.0f, 0.0f, 3.0f * kLength));
  EXPECT_EQ(streamer->pathsUse[0]->transform().position(), kStart + glm::vec3(0.0f, 0.0f, 2.0f * kLength));

  // The rider far ahead: every laid copy hides itself, so the copy at
  // indexPath is free and is laid again.
  w.moto().transform().setPosition({0.0f, 0.0f, 10000.0f});
  w.frames(1);
  for (const ObjectRef& c : streamer->pathsUse) EXPECT_FALSE(c->activeSelf());
  w.moto().transform().setPosition({0.0f, 0.0f, -1000.0f});
  next();
  next();
  EXPECT_THAT(order, ElementsAre(0, 1, 0, 1, 1, 0));
  EXPECT_TRUE(streamer->pathsUse[0]->activeSelf());
  // The third copy is never laid.
  EXPECT_EQ(streamer->pathsUse[2]->transform().position(), glm::vec3(0.0f));
}

TEST(PathScript, HidesOnlyWhenStrictlyMoreThanTwoLengthsBehindTheRider) {
  struct Case {
    float riderZ;
    bool hidden;
  };
  // The segment lies at z = 100 with a length of 100: the limit is rider z = 300.
  for (const Case c : {Case{300.0f, false}, Case{300.0625f, true}, Case{-50.0f, false}}) {
    World w;
    w.addRider({0.0f, 0.0f, c.riderZ});
    w.manager->gameState = GameState::PAUSE;  // the test runs whatever the state
    GameObject& seg = w.e.instantiate(segmentPrefab("Road", {0.0f, 0.0f, 100.0f}));
    seg.getComponent<PathScript>()->isUse = true;
    w.frames(2);
    EXPECT_EQ(!seg.activeSelf(), c.hidden) << c.riderZ;
    EXPECT_EQ(!seg.getComponent<PathScript>()->isUse, c.hidden) << c.riderZ;
  }
}

TEST(PathScript, WithoutARiderNothingHides) {
  World w;
  GameObject& seg = w.e.instantiate(segmentPrefab("Road", {0.0f, 0.0f, -1e6f}));
  w.frames(2);
  EXPECT_TRUE(seg.activeSelf());
}

// AddCoins on its own, with the generator put where the wanted branch comes.
struct Placement {
  Placement() {
    w.addRider({0.0f, 0.0f, -1000.0f});
    streamer = &w.e.createObject("AddPaths").addComponent<AddPathScript>();
    streamer->coins = {markerPrefab("GroupA", "Untagged", {2.0f, 0.25f, -7.0f}),
                       markerPrefab("GroupB", "Untagged", {-3.0f, 0.75f, 9.0f})};
    streamer->heartItem = markerPrefab("Heart", "Heart", {-1.0f, 0.5f, 3.0f});
    streamer->praticleBonus = markerPrefab("Bonus", "Bonus", {-1.0f, 0.5f, 3.0f});
    streamer->magnetItem = markerPrefab("Magnet", "Magnet", {-1.0f, 0.5f, 3.0f});
    streamer->bossBlueItem = markerPrefab("BossBlue", "bossBlueItem", {-1.0f, 0.5f, 3.0f});
    streamer->lenghtPath = kLength;
    streamer->positionNow = kStart;
  }
  std::vector<GameObject*> groups() const {
    auto a = w.named("GroupA");
    auto b = w.named("GroupB");
    a.insert(a.end(), b.begin(), b.end());
    return a;
  }
  std::vector<GameObject*> items() const {
    std::vector<GameObject*> out;
    for (const char* n : {"Heart", "Bonus", "Magnet", "BossBlue"}) {
      auto found = w.named(n);
      out.insert(out.end(), found.begin(), found.end());
    }
    return out;
  }
  World w;
  AddPathScript* streamer = nullptr;
};

TEST(AddCoins, CoinGroupsOrOneItemNeverBoth) {
  struct Case {
    int branch;
    int count;
    size_t groups;
    size_t items;
  };
  for (const Case c : {Case{0, 0, 0, 0}, Case{4, 4, 4, 0}, Case{1, 1, 1, 0}, Case{3, 4, 0, 1}, Case{3, 0, 0, 1}}) {
    Placement p;
    p.w.e.random().seed(seedFor(c.branch));
    p.streamer->AddCoins(c.count);
    const auto g = p.groups();
    EXPECT_EQ(g.size(), c.groups) << c.branch << "/" << c.count;
    EXPECT_EQ(p.items().size(), c.items) << c.branch << "/" << c.count;
    // Items are listed for retiring where they are laid (coins list themselves).
    std::vector<GameObject*> listed;
    RoadPickups::of(p.w.e).forEachLive([&](GameObject& o) { listed.push_back(&o); });
    EXPECT_EQ(listed, p.items()) << c.branch << "/" << c.count;
    // Every group of a segment lands one length ahead, keeping its own x and y.
    for (GameObject* o : g) {
      const glm::vec3 at = o->transform().position();
      EXPECT_EQ(at.z, kStart.z + kLength);
      EXPECT_TRUE(at.x == 2.0f || at.x == -3.0f);
      EXPECT_EQ(at.y, at.x == 2.0f ? 0.25f : 0.75f);
    }
  }
}

TEST(AddCoins, ItemTableBoundsAndOffsets) {
  struct Case {
    int r;
    const char* item;
    float offset;  // in segment lengths
  };
  for (const Case c : {Case{0, "Heart", 0.5f}, Case{9, "Heart", 0.5f}, Case{10, "Bonus", 1.0f}, Case{29, "Bonus", 1.0f},
                       Case{30, "Magnet", 1.0f / 3.0f}, Case{74, "Magnet", 1.0f / 3.0f}, Case{75, "BossBlue", 0.25f},
                       Case{99, "BossBlue", 0.25f}}) {
    Placement p;
    p.w.e.random().seed(seedFor(3, c.r));
    p.streamer->AddCoins(2);
    const auto items = p.items();
    ASSERT_EQ(items.size(), 1u) << c.r;
    EXPECT_EQ(items[0]->name(), c.item) << c.r;
    const glm::vec3 at = items[0]->transform().position();
    EXPECT_EQ(glm::vec2(at), glm::vec2(-1.0f, 0.5f)) << c.r;
    EXPECT_FLOAT_EQ(at.z, kStart.z + kLength * c.offset) << c.r;
  }
}

}  // namespace
}  // namespace vt::test
