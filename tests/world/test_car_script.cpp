#include "world/car_script.h"

#include <algorithm>

#include "platform/physics/rigidbody.h"
#include "screens/menu_pause_script.h"
#include "world/add_car_script.h"
#include "world/traffic_spacing.h"
#include "world_fixture.h"

namespace vt::test {
namespace {

constexpr float kRiderZ = 100.0f;

// One car with its two lights, near a rider that stays at z 100, in a ride
// that is running. The spawner on "AddCars" is only there to be handed cars
// back: its own step is off.
struct Road {
  enum class Menu { None, Shown, Paused };
  explicit Road(Menu menu = Menu::Shown) {
    manager->gameState = GameState::PLAYING;
    w.addRider({0.0f, 0.0f, kRiderZ});
    spawner = &w.e.createObject("AddCars").addComponent<AddCarScript>();
    spawner->enabled = false;
    spawner->numberCar = 5;
    if (menu != Menu::None) {
      menuObj = &w.e.createObject("Menu");
      menuObj->addComponent<MenuPauseScript>();
    }
  }
  CarScript& addCar(glm::vec3 at, int32_t speed = 3) {
    GameObject& o = w.e.createObject("Car");
    o.setTag("Car");
    o.transform().setPosition(at);
    CarScript& c = o.addComponent<CarScript>();
    c.speed = speed;
    for (ObjectRef* light : {&c.leftLight, &c.rightLight}) {
      GameObject& l = w.e.createObject("Light", &o);
      l.setActive(false);
      *light = &l;
    }
    return c;
  }
  World w;
  GameManager* manager = w.manager;
  AddCarScript* spawner = nullptr;
  GameObject* menuObj = nullptr;
};

TEST(CarScript, ActsOnlyWhileARideRunsOrHasJustEnded) {
  struct Case {
    GameState state;
    bool acts;
  };
  for (const Case c : {Case{GameState::PLAYING, true}, Case{GameState::GAMEOVER, true}, Case{GameState::PAUSE, false},
                       Case{GameState::DEFAULT, false}}) {
    Road r;
    r.manager->gameState = c.state;
    CarScript& behind = r.addCar({0.0f, 0.0f, kRiderZ - 50.0f});
    CarScript& ahead = r.addCar({0.0f, 0.0f, kRiderZ + 20.0f}, 5);
    ahead.timeChangeDirection = 2.0f;
    r.w.frames(1, 0.25f);
    EXPECT_EQ(!behind.isUse, c.acts);
    EXPECT_EQ(ahead.transform().position().z, c.acts ? kRiderZ + 20.1f : kRiderZ + 20.0f);
    EXPECT_EQ(ahead.timeChangeDirection, c.acts ? 1.75f : 2.0f);
  }
}

TEST(CarScript, HandsItselfBackOnceOnlyWhenMoreThanTenBehind) {
  struct Case {
    float behind;
    bool handedBack;
  };
  for (const Case c : {Case{10.0f, false}, Case{10.25f, true}, Case{-30.0f, false}}) {
    Road r;
    CarScript& car = r.addCar({0.0f, 0.0f, kRiderZ - c.behind});
    r.w.frames(3);
    EXPECT_EQ(car.isUse, !c.handedBack) << c.behind;
    EXPECT_EQ(car.gameObject().activeSelf(), !c.handedBack) << c.behind;
    EXPECT_EQ(r.spawner->numberCar, c.handedBack ? 4 : 5) << c.behind;
    EXPECT_EQ(r.spawner->poolCar.size(), c.handedBack ? 1u : 0u) << c.behind;
  }
}

TEST(CarScript, DrivesSpeedTimesTheFixedStepEachFrameWhileTheMenuIsThereAndNotPaused) {
  using Menu = Road::Menu;
  struct Case {
    Menu menu;
    bool destroyMenu;
    float dt;
    float dz;  // after 10 frames, at speed 3
  };
  for (const Case c : {Case{Menu::Shown, false, 1.0f / 60, 0.6f}, Case{Menu::Shown, false, 0.1f, 0.6f},
                       Case{Menu::Paused, false, kFrame, 0.0f}, Case{Menu::None, false, kFrame, 0.0f},
                       Case{Menu::Shown, true, kFrame, 0.0f}}) {
    Road r(c.menu);
    CarScript& car = r.addCar({3.7f, -1.22f, kRiderZ + 80.0f});
    r.w.frames(1);
    // After the menu's start, which clears the flag.
    if (c.menu == Menu::Paused) r.menuObj->getComponent<MenuPauseScript>()->ispause = true;
    if (c.destroyMenu) {
      r.w.e.destroy(*r.menuObj);
      r.w.frames(1);  // it goes at the end of the frame
    }
    const glm::vec3 from = car.transform().position();
    r.w.frames(10, c.dt);
    const glm::vec3 to = car.transform().position();
    EXPECT_NEAR(to.z - from.z, c.dz, 1e-4f) << c.dt;
    EXPECT_EQ(glm::vec2(to), glm::vec2(from));
  }
}

TEST(CarScript, LaneChangeNearTheRiderStepsSidewaysWithItsLightUntilPx) {
  struct Case {
    int32_t type;
    float x, pX, z;
    float xAfter;  // after 4 frames
    bool left, right;
  };
  constexpr float kNear = kRiderZ + 10.0f;
  for (const Case c :
       {Case{1, -0.5f, -4.5f, kNear, -0.7f, true, false}, Case{2, -0.5f, 3.7f, kNear, -0.3f, false, true},
        Case{1, -4.5f, -4.5f, kNear, -4.5f, false, false},  // already there
        Case{1, -5.0f, -4.5f, kNear, -5.0f, false, false},  // past it: not back
        Case{2, 3.7f, 3.7f, kNear, 3.7f, false, false}, Case{2, -0.46f, -0.5f, kNear, -0.46f, false, false},
        Case{0, -0.5f, -4.5f, kNear, -0.5f, false, false},
        Case{1, 0.0f, -4.5f, kRiderZ + 60.0f, 0.0f, false, false}}) {  // out of every reach
    Road r(Road::Menu::None);                                          // no driving: the distance stays put
    CarScript& car = r.addCar({c.x, 0.0f, c.z});
    car.type = c.type;
    car.pX = c.pX;
    r.w.frames(4, 0.5f);  // a step per frame, whatever the frame time
    EXPECT_NEAR(car.transform().position().x, c.xAfter, 1e-5f) << c.type << " " << c.x;
    EXPECT_EQ(car.leftLight->activeSelf(), c.left) << c.type << " " << c.x;
    EXPECT_EQ(car.rightLight->activeSelf(), c.right) << c.type << " " << c.x;
  }
}

TEST(CarScript, BetweenFortyAndFiftyNineTheReachIsDrawnEachFrame) {
  Road r(Road::Menu::None);
  CarScript& car = r.addCar({0.0f, 0.0f, kRiderZ + 50.0f});
  car.type = 1;
  car.pX = -1000.0f;
  constexpr int kFrames = 400;
  int moved = 0;
  r.w.frames(1);
  for (int i = 0; i < kFrames; ++i) {
    const float x = car.transform().position().x;
    r.w.frames(1);
    moved += car.transform().position().x < x;
  }
  // Moves when the draw r is 11..19 at d ~ 50: about 9 frames in 20.
  EXPECT_GT(moved, kFrames * 3 / 10);
  EXPECT_LT(moved, kFrames * 6 / 10);
}

// A solid car as the traffic templates make them: 1.85 wide, 4.6 long.
CarScript& addSolidCar(Road& r, glm::vec3 at, int32_t speed) {
  CarScript& c = r.addCar(at, speed);
  c.gameObject().addComponent<BoxCollider>(glm::vec3(0.0f, 0.35f, 0.0f), glm::vec3(1.85f, 1.0f, 4.6f));
  return c;
}

// Bumper to bumper, or less than nothing when they overlap.
float gapBetween(const CarScript& behind, const CarScript& ahead) {
  return footprintOf(ahead)->back - footprintOf(behind)->front;
}

// Far from the rider (no lane change reaches), a fast car closing on a slow one
// drives at its speed and never runs into it; a car placed level with another
// holds back until it is clear; a fast car in the next lane passes freely.
TEST(TrafficSpacing, AFasterCarFollowsASlowerOneAheadInsteadOfDrivingThroughIt) {
  struct Case {
    const char* what;
    float xBehind, zBehind;
    float gapAfter;  // at least, once the first second is over
    float speedAfter;
  };
  constexpr float kFar = kRiderZ + 500.0f;
  for (const Case c : {Case{"closing in its lane", -0.5f, kFar - 30.0f, 1.4f, 20.0f},
                       Case{"placed level with it", -0.5f, kFar, 1.4f, 20.0f},
                       Case{"placed half inside it", -0.3f, kFar - 2.0f, 1.4f, 20.0f},
                       Case{"in the next lane", 3.7f, kFar - 30.0f, -1000.0f, 35.0f}}) {
    Road r;
    CarScript& slow = addSolidCar(r, {-0.5f, -1.22f, kFar}, 20);
    CarScript& fast = addSolidCar(r, {c.xBehind, -1.22f, c.zBehind}, 35);
    float tightest = 1e9f;
    for (int i = 0; i < 600; ++i) {
      r.w.frames(1);
      if (i > 60) tightest = std::min(tightest, gapBetween(fast, slow));  // the level start draws clear first
    }
    EXPECT_GE(tightest, c.gapAfter) << c.what;
    EXPECT_NEAR(fast.drivenSpeed(), c.speedAfter, 0.01f) << c.what;
    EXPECT_FLOAT_EQ(slow.drivenSpeed(), 20.0f) << c.what;
    EXPECT_EQ(fast.speed, 35) << c.what << ": its own speed stays its own";
  }
}

// Of two cars placed level in a lane the one made first drives on and the
// other waits, however the objects' slots were handed out: the younger car
// here takes the slot a destroyed object left, below the older one's.
TEST(TrafficSpacing, OfTwoLevelCarsTheOneMadeFirstGoesFirst) {
  constexpr float kFar = kRiderZ + 500.0f;
  Road r;
  GameObject& filler = r.w.e.createObject("Filler");
  CarScript& older = addSolidCar(r, {-0.5f, -1.22f, kFar}, 20);
  r.w.e.destroy(filler);
  r.w.frames(1);
  CarScript& younger = addSolidCar(r, {-0.5f, -1.22f, older.transform().position().z}, 20);
  ASSERT_LT(younger.gameObject().id().index, older.gameObject().id().index) << "the fixture must reuse the slot";
  ASSERT_EQ(footprintOf(younger)->back, footprintOf(older)->back);
  r.w.frames(1);
  EXPECT_FLOAT_EQ(older.drivenSpeed(), 20.0f);
  EXPECT_FLOAT_EQ(younger.drivenSpeed(), 0.0f);
  r.w.frames(120);
  EXPECT_GE(gapBetween(younger, older), 1.4f);
}

// Near the rider, where lanes change: the move waits, its light on, while a
// car is beside the spot it moves to, and goes on once that car has passed.
TEST(TrafficSpacing, ALaneChangeWaitsWhileItsTargetSpotIsTaken) {
  Road r(Road::Menu::None);  // no driving: only the test moves cars
  CarScript& changer = addSolidCar(r, {-0.5f, -1.22f, kRiderZ + 10.0f}, 20);
  changer.type = 2;
  changer.pX = 3.7f;
  CarScript& beside = addSolidCar(r, {3.7f, -1.22f, kRiderZ + 12.0f}, 20);
  EXPECT_TRUE(spotTaken(changer, 3.7f));
  r.w.frames(20);
  EXPECT_FLOAT_EQ(changer.transform().position().x, -0.5f);
  EXPECT_TRUE(changer.rightLight->activeSelf());
  beside.transform().setPosition({3.7f, -1.22f, kRiderZ + 20.0f});  // past, with room behind it
  EXPECT_FALSE(spotTaken(changer, 3.7f));
  r.w.frames(20);
  EXPECT_NEAR(changer.transform().position().x, 0.5f, 1e-4f);
}

// A car about to be placed where another car is, or within a gap of it, in
// its lane goes on along the lane to the first spot a gap and a unit clear of
// every car there; elsewhere it stays where it was to go.
TEST(TrafficSpacing, APlacementOnATakenSpotGoesOnToTheFirstFreeOne) {
  constexpr float kFar = kRiderZ + 500.0f;
  constexpr float kLength = 4.6f, kClear = 1.5f + 1.0f;  // the car's length; a gap and the slack
  const struct {
    const char* what;
    std::vector<glm::vec2> others;  // x, z of the cars on the road
    glm::vec2 at;                   // where the spawner places the new car
    float z;                        // where it goes
  } cases[] = {
      {"level with one", {{-0.5f, kFar}}, {-0.5f, kFar}, kFar + kLength + kClear},
      {"half inside one", {{-0.5f, kFar}}, {-0.5f, kFar - 2.0f}, kFar + kLength + kClear},
      {"just within its gap ahead", {{-0.5f, kFar}}, {-0.5f, kFar + kLength + 1.0f}, kFar + kLength + kClear},
      {"on the edge of its gap ahead", {{-0.5f, kFar}}, {-0.5f, kFar + kLength + 1.5f}, kFar + kLength + kClear},
      {"just within its gap behind", {{-0.5f, kFar}}, {-0.5f, kFar - kLength - 1.0f}, kFar + kLength + kClear},
      {"two in a row", {{-0.5f, kFar}, {-0.5f, kFar + 8.0f}}, {-0.5f, kFar}, kFar + 8.0f + kLength + kClear},
      {"overlapping a car half across", {{1.0f, kFar}}, {-0.5f, kFar}, kFar + kLength + kClear},
      {"clear behind it", {{-0.5f, kFar}}, {-0.5f, kFar - kLength - 2.0f}, kFar - kLength - 2.0f},
      {"in the next lane", {{3.7f, kFar}}, {-0.5f, kFar}, kFar},
      {"an empty road", {}, {-0.5f, kFar}, kFar},
  };
  for (const auto& c : cases) {
    Road r(Road::Menu::None);
    for (const glm::vec2& o : c.others) addSolidCar(r, {o.x, -1.22f, o.y}, 20);
    CarScript& placed = addSolidCar(r, {0.0f, -1.22f, -1000.0f}, 20);
    EXPECT_NEAR(clearPlacementZ(placed, {c.at.x, -1.22f, c.at.y}), c.z, 1e-3f) << c.what;
  }
}

// Near the rider a car crossing two lanes at once (a pooled car keeps its
// old lane change) waits while a car is on its way across, not only at its end.
TEST(TrafficSpacing, ALaneChangeWaitsWhileACarIsOnItsWayAcross) {
  Road r(Road::Menu::None);
  CarScript& changer = addSolidCar(r, {-4.5f, -1.22f, kRiderZ + 10.0f}, 20);
  changer.type = 2;
  changer.pX = 3.7f;
  CarScript& between = addSolidCar(r, {-0.5f, -1.22f, kRiderZ + 11.0f}, 20);
  EXPECT_TRUE(spotTaken(changer, 3.7f));
  r.w.frames(20);
  EXPECT_FLOAT_EQ(changer.transform().position().x, -4.5f);
  between.transform().setPosition({-0.5f, -1.22f, kRiderZ + 20.0f});
  EXPECT_FALSE(spotTaken(changer, 3.7f));
  // A car it has left behind in its own lane does not hold it.
  addSolidCar(r, {-4.5f, -1.22f, kRiderZ + 2.0f}, 20);
  EXPECT_FALSE(spotTaken(changer, 3.7f));
}

}  // namespace
}  // namespace vt::test
