#include "world/add_car_script.h"

#include <map>
#include <set>
#include <utility>

#include "world/car_script.h"
#include "world_fixture.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

Prefab carPrefab(const std::string& name) {
  return Prefab{name, [=](Engine& e) -> GameObject& {
                  GameObject& o = e.createObject(name);
                  o.setTag("Car");
                  o.transform().setPosition({7.0f, 7.0f, 7.0f});
                  o.addComponent<CarScript>();
                  return o;
                }};
}

Prefab riderPrefab() {
  return Prefab{"Rider", [](Engine& e) -> GameObject& {
                  GameObject& o = e.createObject("Rider");
                  o.setTag("Player");
                  o.addComponent<MotobicleScript>().enabled = false;  // stays where it is put
                  return o;
                }};
}

// The traffic spawner with the objects it reads. The game state stays
// DEFAULT, so the cars it places stand still.
struct Traffic {
  explicit Traffic(std::vector<Prefab> cars = {carPrefab("CarA"), carPrefab("CarB")}, uint64_t seed = 1) : w(seed) {
    w.manager->players = {riderPrefab()};
    base = &w.e.createObject("Start");
    base->transform().setPosition({0.0f, 0.0f, 50.0f});
    spawner = &w.e.createObject("AddCars").addComponent<AddCarScript>();
    spawner->cars = std::move(cars);
    spawner->lastCarTranform = base;
  }
  // Takes a car off the road as a car or the rider does.
  void remove(GameObject& car) { spawner->TakeOffRoad(car); }
  World w;
  GameObject* base = nullptr;
  AddCarScript* spawner = nullptr;
};

TEST(AddCarScript, PlacesOneCarAFrameUpToTheCapThenOnlyWhenOneLeaves) {
  Traffic t;
  ASSERT_NE(t.w.e.find("Moto"), nullptr);  // the rider exists from the spawner's creation on
  t.spawner->numberCarMax = 3;
  t.w.frames(1);
  EXPECT_EQ(t.spawner->motoObj.get(), t.w.e.find("Moto"));
  EXPECT_EQ(t.spawner->dem, 1);
  t.w.frames(10);
  EXPECT_EQ(t.spawner->numberCar, 3);
  EXPECT_EQ(t.spawner->dem, 3);

  t.remove(*t.spawner->lastCarTranform);
  t.w.frames(1);
  EXPECT_EQ(t.spawner->dem, 4);
  t.w.frames(5);
  EXPECT_EQ(t.spawner->dem, 4);
  EXPECT_EQ(t.spawner->numberCar, 3);

  // After the rider's death nothing is placed; the clock goes on.
  t.remove(*t.spawner->lastCarTranform);
  t.w.e.find("Moto")->getComponent<MotobicleScript>()->die = true;
  const float before = t.spawner->time;
  t.w.frames(5);
  EXPECT_EQ(t.spawner->dem, 4);
  EXPECT_FLOAT_EQ(t.spawner->time, before + 5 * kFrame);
}

TEST(AddCarScript, FirstTwentyFiveCarsAreFreshThenThePoolAndAnEmptyPoolStopsPlacing) {
  Traffic t;
  t.spawner->numberCarMax = 40;  // beyond what the ride has cars for: 25 fresh + 2 preloaded
  t.w.frames(1);
  // One hidden copy per template, parked far behind.
  ASSERT_EQ(t.spawner->poolCar.size(), 2u);
  for (const ObjectRef& c : t.spawner->poolCar) {
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform().position().z, -100000.0f);
  }
  const std::vector<ObjectRef> preloaded = t.spawner->poolCar;

  t.w.frames(24);
  EXPECT_EQ(t.spawner->dem, 25);
  EXPECT_EQ(t.spawner->lastCarTranform->name(), "24");
  for (int i = 0; i < 25; ++i) EXPECT_EQ(t.w.named(std::to_string(i)).size(), 1u) << i;
  EXPECT_EQ(t.spawner->poolCar.size(), 2u);

  t.w.frames(1);
  EXPECT_THAT(preloaded, ::testing::Contains(t.spawner->lastCarTranform));
  EXPECT_TRUE(t.spawner->lastCarTranform->activeSelf());
  EXPECT_EQ(t.spawner->poolCar.size(), 1u);

  t.w.frames(10);
  EXPECT_EQ(t.spawner->dem, 27);
  EXPECT_EQ(t.spawner->numberCar, 27);
  EXPECT_TRUE(t.spawner->poolCar.empty());
  EXPECT_TRUE(t.w.e.log().contains("AddCarScript: no car left to place"));
}

TEST(AddCarScript, GapIsAddedToTheLatestCarsCurrentZ) {
  Traffic t;
  t.w.frames(1);
  GameObject& first = *t.spawner->lastCarTranform;
  const float z1 = first.transform().position().z;
  EXPECT_GE(z1, 50.0f);
  EXPECT_LT(z1, 150.0f);
  first.transform().setPosition({0.0f, 0.0f, 1000.0f});  // it has driven on since
  t.w.frames(1);
  const float z2 = t.spawner->lastCarTranform->transform().position().z;
  EXPECT_EQ(z2, t.spawner->zLast);
  EXPECT_GE(z2, 1000.0f);
  EXPECT_LT(z2, 1100.0f);
}

struct Placed {
  float x, y;
  int gap;
  bool changed;
  int type;
  float pX;
  float countdown;
};

// Places one car whose spawn step sees `time`, with the start marker at z 0
// as its base, then takes it off the road again with its lane change undone,
// so that every sample starts alike.
Placed placeAt(Traffic& t, float time) {
  constexpr float kDt = 0.25f;  // exact in binary: time lands on the row bounds exactly
  t.base->transform().setPosition(glm::vec3(0.0f));
  t.spawner->lastCarTranform = t.base;
  t.spawner->time = time - kDt;
  t.w.frames(1, kDt);
  GameObject& car = *t.spawner->lastCarTranform;
  CarScript& s = *car.getComponent<CarScript>();
  const glm::vec3 p = car.transform().position();
  Placed out{p.x, p.y, static_cast<int>(p.z), s.type != 0, s.type, s.pX, s.timeChangeDirection};
  EXPECT_EQ(static_cast<float>(out.gap), p.z);
  s.type = 0;
  t.remove(car);
  return out;
}

TEST(AddCarScript, RideTimeTableEachRowFromItsLowerBound) {
  struct Row {
    float time;
    int gapEnd;
    float changeShare;
    std::set<float> countdowns;
  };
  const std::vector<Row> rows{{0.25f, 100, 0.25f, {4, 5}},   {4.75f, 100, 0.25f, {4, 5}}, {5.0f, 50, 1.0f / 3, {4, 5}},
                              {9.75f, 50, 1.0f / 3, {4, 5}}, {10.0f, 75, 0.5f, {3, 4}},   {19.75f, 75, 0.5f, {3, 4}},
                              {20.0f, 60, 0.5f, {3}},        {600.0f, 60, 0.5f, {3}}};
  constexpr int kSamples = 1500;
  for (const Row& row : rows) {
    Traffic t;
    std::set<int> gaps;
    std::set<float> countdowns;
    int changes = 0;
    for (int i = 0; i < kSamples; ++i) {
      const Placed p = placeAt(t, row.time);
      gaps.insert(p.gap);
      countdowns.insert(p.countdown);
      changes += p.changed;
    }
    EXPECT_EQ(*gaps.begin(), 0) << row.time;
    EXPECT_EQ(*gaps.rbegin(), row.gapEnd - 1) << row.time;
    EXPECT_EQ(gaps.size(), static_cast<size_t>(row.gapEnd)) << row.time;
    EXPECT_NEAR(static_cast<float>(changes) / kSamples, row.changeShare, 0.05f) << row.time;
    EXPECT_EQ(countdowns, row.countdowns) << row.time;
  }
}

TEST(AddCarScript, LanesAndTheirLaneChanges) {
  Traffic t;
  std::map<float, std::set<std::pair<int, float>>> changes;  // lane x -> (type, pX)
  std::set<float> lanes;
  for (int i = 0; i < 600; ++i) {
    const Placed p = placeAt(t, 15.0f);
    EXPECT_EQ(p.y, -1.22f);
    lanes.insert(p.x);
    if (p.changed) changes[p.x].insert({p.type, p.pX});
  }
  EXPECT_THAT(lanes, ElementsAre(-4.5f, -0.5f, 3.7f));
  EXPECT_THAT(changes, ElementsAre(Pair(-4.5f, ElementsAre(Pair(2, -0.5f))),
                                   Pair(-0.5f, UnorderedElementsAre(Pair(1, -4.5f), Pair(2, 3.7f))),
                                   Pair(3.7f, ElementsAre(Pair(1, -0.5f)))));
}

TEST(AddCarScript, PooledCarWithoutALaneChangeKeepsItsOldOne) {
  Traffic t({carPrefab("CarA")});
  t.spawner->numberCarMax = 1;
  t.spawner->dem = 25;  // straight to the pool, which holds the one preloaded copy
  t.w.frames(1);
  GameObject& car = *t.spawner->lastCarTranform;
  CarScript& s = *car.getComponent<CarScript>();
  int kept = 0;
  int rewritten = 0;
  for (int round = 0; round < 200; ++round) {
    s.type = 7;  // marks of an earlier use
    s.pX = 99.0f;
    s.isUse = false;
    t.remove(car);
    t.w.frames(1);
    ASSERT_EQ(t.spawner->lastCarTranform.get(), &car);
    EXPECT_TRUE(s.isUse);
    if (s.type == 7) {
      EXPECT_EQ(s.pX, 99.0f);
      ++kept;
    } else {
      EXPECT_NE(s.pX, 99.0f);
      ++rewritten;
    }
  }
  EXPECT_GT(kept, 0);
  EXPECT_GT(rewritten, 0);
}

}  // namespace
}  // namespace vt::test
