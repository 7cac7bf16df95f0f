#include "world/traffic_line.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/physics/rigidbody.h"
#include "world/car_script.h"
#include "world_fixture.h"

namespace vt::test {
namespace {

// Cars that stand still (no ride runs) while the test moves, hides, shows,
// carries, makes and destroys them at random. After each change every shown
// car's walk must hand over every other shown car whose box reaches into a
// range around it, as a look at every car finds them, and never itself or a
// hidden car.
TEST(TrafficLine, HandsOverEveryCarNearARangeThroughEveryKindOfMove) {
  World w;
  std::mt19937 rng(7);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
  auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
  GameObject& carrier = w.e.createObject("Carrier");
  std::vector<CarScript*> cars;
  auto addCar = [&](bool boxFirst) {
    GameObject& o = w.e.createObject("Car");
    o.transform().setPosition({uniform(-4.0f, 4.0f), 0.0f, uniform(0.0f, 200.0f)});
    const glm::vec3 centre{0.0f, 0.35f, uniform(-1.5f, 1.5f)}, size{1.85f, 1.0f, uniform(2.0f, 8.0f)};
    if (boxFirst) o.addComponent<BoxCollider>(centre, size, false);
    cars.push_back(&o.addComponent<CarScript>());
    // Made as a test does, the box after the car: the walk cannot say until the car moves.
    if (!boxFirst) o.addComponent<BoxCollider>(centre, size, false);
  };
  for (int i = 0; i < 12; ++i) addCar(i % 4 != 0);

  auto check = [&](const std::string& after) {
    for (const CarScript* car : cars) {
      if (!car->gameObject().activeInHierarchy()) continue;
      const float z = car->transform().position().z;
      const float low = z - uniform(0.0f, 12.0f), high = z + uniform(0.0f, 12.0f);
      std::multiset<const CarScript*> handed;
      auto take = [&](const TrafficPlace& o) {
        handed.insert(&o.car);
        EXPECT_NE(&o.car, car) << after;
        EXPECT_TRUE(o.car.gameObject().activeInHierarchy()) << after;
        // The footprint the line keeps is the one the object gives now.
        const BoxCollider& box = *o.car.gameObject().getComponent<BoxCollider>();
        const glm::vec3 c = o.car.transform().position() + box.center, half = box.size * 0.5f;
        const CarFootprint f = o.footprint();
        EXPECT_EQ(f.left, c.x - half.x) << after;
        EXPECT_EQ(f.right, c.x + half.x) << after;
        EXPECT_EQ(f.back, c.z - half.z) << after;
        EXPECT_EQ(f.front, c.z + half.z) << after;
      };
      if (!car->place().walkable()) continue;
      car->place().forEachNear(low, high, take);
      for (const CarScript* other : cars) {
        // From the object itself, not from anything the line keeps.
        const BoxCollider& box = *other->gameObject().getComponent<BoxCollider>();
        const float mid = other->transform().position().z + box.center.z, half = std::abs(box.size.z * 0.5f);
        const bool reaches =
            other != car && other->gameObject().activeInHierarchy() && mid + half >= low && mid - half <= high;
        if (reaches) {
          EXPECT_EQ(handed.count(other), 1u) << after;
        }
      }
    }
  };

  for (int step = 0; step < 400; ++step) {
    CarScript& car = *cars[pick(cars.size())];
    Transform& t = car.transform();
    std::string what;
    switch (pick(8)) {
      case 0:
        what = "put anywhere";
        t.setPosition({uniform(-4.0f, 4.0f), 0.0f, uniform(0.0f, 200.0f)});
        break;
      case 1:
        what = "nudged";
        t.setPosition(t.position() + glm::vec3(uniform(-0.1f, 0.1f), 0.0f, uniform(-3.0f, 3.0f)));
        break;
      case 2:
        what = "carried by its parent";
        if (pick(2) == 0) {
          carrier.transform().setPosition(carrier.transform().position() +
                                          glm::vec3(0.0f, 0.0f, uniform(-30.0f, 30.0f)));
        } else {
          carrier.transform().setEulerAngles({0.0f, uniform(-20.0f, 20.0f), 0.0f});
        }
        break;
      case 3:
        what = "put on or taken off the carrier";
        t.setParent(t.parent() ? nullptr : &carrier.transform(), pick(2) == 0);
        break;
      case 4:
        what = "hidden or shown";
        car.gameObject().setActive(!car.gameObject().activeSelf());
        break;
      case 5:
        what = "the carrier hidden or shown";
        carrier.setActive(!carrier.activeSelf());
        break;
      case 6:
        if (cars.size() > 4) {
          what = "destroyed";
          w.e.destroy(car.gameObject());
          std::erase(cars, &car);
          w.frames(1);
        }
        break;
      default:
        what = "made";
        addCar(pick(2) == 0);
        break;
    }
    check(what + " at step " + std::to_string(step));
  }
  // Once each car has moved with its box on, the line answers every check.
  for (CarScript* car : cars) car->transform().setPosition(car->transform().position());
  for (const CarScript* car : cars) {
    EXPECT_TRUE(car->place().walkable());
  }
  check("every car moved once");
}

// Each engine has a line of its own, which ends with its cars: an engine
// made where the last one was, shut down or not, starts from nothing.
TEST(TrafficLine, EachEngineHasALineOfItsOwn) {
  for (const bool shutDown : {false, true, false}) {
    World w;
    std::vector<CarScript*> cars;
    for (float z : {10.0f, 12.0f}) {
      GameObject& o = w.e.createObject("Car");
      o.transform().setPosition({0.0f, 0.0f, z});
      o.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.85f, 1.0f, 4.6f), false);
      cars.push_back(&o.addComponent<CarScript>());
    }
    std::vector<const CarScript*> handed;
    ASSERT_TRUE(cars[0]->place().walkable());
    cars[0]->place().forEachNear(-100.0f, 100.0f, [&](const TrafficPlace& o) { handed.push_back(&o.car); });
    EXPECT_EQ(handed, std::vector<const CarScript*>{cars[1]});
    if (shutDown) w.e.shutdown();
  }
}

}  // namespace
}  // namespace vt::test
