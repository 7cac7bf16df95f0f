/*
 * Checks what a contact costs the rider: nothing, a life, the car's place on the road, or the
 * ride. The direct calls to OnCollisionEnter and DieContact come after at least one frame, so that
 * the scripts have started, and a new scene is built for each case because a crash changes the
 * manager, the stored values and the objects. One test rides into a standing car instead, so that
 * the physics reports the contact. The later tests follow the crash over time, counting frames of
 * a sixtieth of a second.
 */
#include <cstdint>
#include <limits>

#include <gmock/gmock.h>

#include "platform/storage/preference_store.h"
#include "ride_fixture.h"

namespace vt::test {
namespace {

// LoseLife and Smash both take the car off the road. They differ in the price: a life for the
// first, ten coins gained for the second.
enum class Outcome { Nothing, LoseLife, Smash, Fatal };

const char* outcomeName(Outcome o) {
  switch (o) {
    case Outcome::Nothing: return "nothing";
    case Outcome::LoseLife: return "lose a life";
    case Outcome::Smash: return "smash";
    case Outcome::Fatal: return "fatal";
  }
  return "?";
}

// The rider's state and the object it meets, as they are just before the contact. The name matters
// as well as the tag, since an object called "Cube" is ignored whatever its tag.
struct Contact {
  const char* name;
  const char* tag;
  bool bonus, bossBlue, marked;
  int32_t lives;
  Outcome expected;
};

// What one contact did, read off the scene.
Outcome observe(RideScene& s, const Contact& c) {
  // The first frame runs before the fields are set, so that the rider's start cannot overwrite
  // them.
  s.frame();
  s.rider->isBonus = c.bonus;
  s.rider->isBossBlue = c.bossBlue;
  s.rider->numberLife = c.lives;
  GameObject& other = s.item(c.tag, c.name);
  CarScript& car = other.addComponent<CarScript>();
  car.isContactWithPlayer = c.marked;
  const int32_t coinsBefore = s.rider->collectedCoin();
  s.rider->OnCollisionEnter(other);

  // Death is looked at first, because a fatal contact is settled by it alone and the checks on
  // cars and coins below do not apply.
  if (s.rider->die) return Outcome::Fatal;
  if (!other.activeSelf()) {
    // The scene counts three cars on the road; taking this one off leaves two and puts it at the
    // back of the pool.
    EXPECT_EQ(s.traffic->numberCar, 2);
    EXPECT_EQ(s.traffic->poolCar.back().get(), &other);
    // A lost life marks the car and pays nothing. A smash leaves the mark and the lives as they
    // were and pays ten coins.
    if (s.rider->numberLife == c.lives - 1) {
      EXPECT_TRUE(car.isContactWithPlayer);
      EXPECT_EQ(s.rider->collectedCoin(), coinsBefore);
      return Outcome::LoseLife;
    }
    EXPECT_EQ(s.rider->numberLife, c.lives);
    EXPECT_EQ(car.isContactWithPlayer, c.marked);
    EXPECT_EQ(s.rider->collectedCoin(), coinsBefore + 10);
    return Outcome::Smash;
  }
  EXPECT_EQ(s.rider->numberLife, c.lives);
  EXPECT_EQ(s.traffic->numberCar, 3);
  return Outcome::Nothing;
}

TEST(RiderCrash, ContactDecision) {
  // The rows show which rule wins. A wall is fatal even with both bonuses and five lives. bossBlue
  // smashes a car, marked or not, with or without the bonus, while the bonus alone makes a car
  // harmless. "TrafficCar" counts as a car although its tag is longer, but "Cubes" is not spared
  // as "Cube" is. With zero lives a car is as fatal as with one.
  const Contact cases[] = {
      {"car", "Car", false, false, false, 2, Outcome::LoseLife},
      {"car", "Car", false, false, false, 1, Outcome::Fatal},
      {"car", "Car", false, false, false, 0, Outcome::Fatal},
      {"car", "TrafficCar", false, false, false, 3, Outcome::LoseLife},
      {"marked car", "Car", false, false, true, 2, Outcome::Nothing},
      {"marked car", "Car", false, false, true, 1, Outcome::Nothing},
      {"car", "Car", true, true, false, 1, Outcome::Smash},
      {"car", "Car", true, false, false, 1, Outcome::Nothing},
      {"car", "Car", false, true, false, 1, Outcome::Smash},
      {"marked car", "Car", false, true, true, 1, Outcome::Smash},
      {"wall", "Untagged", false, false, false, 5, Outcome::Fatal},
      {"wall", "Untagged", true, true, false, 5, Outcome::Fatal},
      {"Cube", "Car", false, false, false, 1, Outcome::Nothing},
      {"Cube", "Untagged", false, false, false, 1, Outcome::Nothing},
      {"Cubes", "Untagged", false, false, false, 3, Outcome::Fatal},
  };
  for (const Contact& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " tagged " + c.tag + " lives " + std::to_string(c.lives) +
                 (c.bonus ? " bonus" : "") + (c.bossBlue ? " bossBlue" : ""));
    RideScene s;
    const Outcome got = observe(s, c);
    EXPECT_EQ(got, c.expected) << outcomeName(got) << " instead of " << outcomeName(c.expected);
  }
}

TEST(RiderCrash, ThreeLivesAgainstThreeCars) {
  RideScene s;
  s.frame();
  s.rider->numberLife = 3;
  s.rider->meter = 0;
  // The distance is read from z, so placing the vehicle at 42 gives the best score expected at the
  // end.
  s.moto->transform().setPosition({0.0f, 0.0f, 42.0f});
  s.frame();  // the distance follows z
  const int32_t balance = s.manager->coin;
  // Three lives survive two cars. Until the ride ends neither the best score nor the balance may
  // change.
  for (int32_t livesLeft : {2, 1}) {
    s.rider->OnCollisionEnter(s.car());
    EXPECT_EQ(s.rider->numberLife, livesLeft);
    EXPECT_FALSE(s.rider->die);
    EXPECT_FALSE(PreferenceStore::of(s.engine).hasKey("bestScore"));
    EXPECT_EQ(s.manager->coin, balance);
  }
  // One coin is picked up before the last car. It reaches the balance when the ride ends, times an
  // extraCoin of 1.
  s.rider->OnTriggerEnter(s.item("Coin"));
  s.rider->OnCollisionEnter(s.car());
  EXPECT_TRUE(s.rider->die);
  EXPECT_EQ(s.manager->gameState, GameState::GAMEOVER);
  EXPECT_EQ(PreferenceStore::of(s.engine).getInt("bestScore"), 42);
  EXPECT_TRUE(s.rider->newBestScore);
  EXPECT_EQ(s.manager->coin, balance + 1);
  // Later contacts find the ride over.
  s.rider->OnCollisionEnter(s.item("Untagged", "wall"));
  s.rider->OnCollisionEnter(s.car());
  // Still one coin more, so contacts after death do not pay the ride out again.
  EXPECT_EQ(s.manager->coin, balance + 1);
}

TEST(RiderCrash, PayOutMultipliesAndSaturates) {
  struct Case {
    int32_t coins, extraCoin, paid;
  };
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  // 37 coins times 2 pay 74, and a factor of 0 pays nothing. 37 times the largest int32 does not
  // fit, so the payment stops at that largest value instead of wrapping round.
  const Case cases[] = {{37, 2, 74}, {37, 0, 0}, {0, 5, 0}, {37, kMax, kMax}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.coins) + " x " + std::to_string(c.extraCoin));
    RideScene s;
    s.frame();
    s.rider->extraCoin = c.extraCoin;
    for (int i = 0; i < c.coins; ++i) s.rider->OnTriggerEnter(s.item("Coin"));
    const int32_t balance = s.manager->coin;
    s.rider->DieContact();
    EXPECT_EQ(s.screen->coin, c.paid);
    // The sum is made in 64 bits before it is capped, since the balance plus a payment of the
    // largest int32 could overflow here in the test itself.
    EXPECT_EQ(s.manager->coin, static_cast<int32_t>(std::min<int64_t>(int64_t{balance} + c.paid, kMax)));
    EXPECT_EQ(PreferenceStore::of(s.engine).getInt("coinNow"), s.manager->coin);
  }
}

TEST(RiderCrash, BestDistanceOnlyWhenBeaten) {
  struct Case {
    int32_t stored, meter, after;
    bool newBest;
  };
  // The distance must be greater than the stored one: 41 beats 40, but an equal 40 does not, and a
  // first ride of 0 is no record.
  const Case cases[] = {{40, 41, 41, true}, {40, 40, 40, false}, {40, 12, 40, false}, {0, 0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " vs " + std::to_string(c.meter));
    RideScene s;
    PreferenceStore::of(s.engine).setInt("bestScore", c.stored);
    s.frame();
    s.rider->meter = c.meter;
    s.rider->DieContact();
    EXPECT_EQ(PreferenceStore::of(s.engine).getInt("bestScore"), c.after);
    EXPECT_EQ(s.rider->newBestScore, c.newBest);
  }
}

TEST(RiderCrash, FatalCrashHandsOverAndThrowsVehicleAndRider) {
  RideScene s;
  s.frame();
  s.frame({TouchPhase::Began});
  // The finger and the bonus come before the crash, so that the accelerate sound and the bonus
  // effect have had cause to be on when they are checked to be off.
  s.rider->OnTriggerEnter(s.item("Bonus"));
  GameObject* rider2 = s.child("player2");
  ASSERT_NE(rider2, nullptr);
  // Creation switched to the ride camera; turn them back to see the crash do it again.
  EXPECT_FALSE(s.mainCamera->activeSelf());
  EXPECT_TRUE(s.rideCamera->activeSelf());
  s.mainCamera->setActive(true);
  s.rideCamera->setActive(false);

  s.rider->OnCollisionEnter(s.item("Untagged", "wall"));
  EXPECT_EQ(s.manager->gameState, GameState::GAMEOVER);
  EXPECT_FALSE(s.child("praticleBonus")->activeSelf());
  EXPECT_FALSE(s.child("tangToc")->activeSelf());
  EXPECT_FALSE(s.child("khoiOngXa")->activeSelf());
  EXPECT_FALSE(s.tangToc->isPlaying());
  EXPECT_TRUE(s.crashSound->isPlaying());
  EXPECT_TRUE(s.rideCamera->activeSelf());
  EXPECT_FALSE(s.mainCamera->activeSelf());
  EXPECT_FLOAT_EQ(s.rider->speed, 0.0f);
  EXPECT_FALSE(s.child("player1")->activeSelf());
  EXPECT_TRUE(s.child("hideObj")->activeSelf());
  EXPECT_TRUE(rider2->activeSelf());
  EXPECT_EQ(rider2->transform().parent(), nullptr);  // thrown free of the vehicle
  // The vehicle's body is built without gravity and with its position and rotation frozen. All
  // three must be let go, or the push could not move it.
  Rigidbody* body = s.moto->getComponent<Rigidbody>();
  EXPECT_TRUE(body->useGravity());
  EXPECT_EQ(body->freezePosition(), 0);
  EXPECT_EQ(body->freezeRotation(), 0);
  EXPECT_TRUE(rider2->getComponent<Rigidbody>()->useGravity());
  EXPECT_TRUE(s.screen->isInvoking(&MenuEndGameScript::ShowButtonsEndGame));

  // Taken after the crash but before the next frame, so the later comparisons measure just the
  // throw.
  const glm::vec3 crashedAt = s.moto->transform().position();
  const glm::vec3 riderAt = rider2->transform().position();
  // 149 frames are about 2.48 seconds, one short of the delay, so the call must still be waiting;
  // the next frame makes it 150.
  s.frames(149);
  EXPECT_TRUE(s.screen->isInvoking(&MenuEndGameScript::ShowButtonsEndGame));
  s.frame();  // 2.5 s of game time
  EXPECT_FALSE(s.screen->isInvoking(&MenuEndGameScript::ShowButtonsEndGame));

  s.frames(90);
  // The forces threw both forward, the rider up first; gravity brings the
  // vehicle down. The crash's contact effect stays.
  EXPECT_GT(s.moto->transform().position().z, crashedAt.z + 1.0f);
  EXPECT_LT(s.moto->transform().position().y, crashedAt.y);
  EXPECT_GT(rider2->transform().position().z, riderAt.z + 1.0f);
  // 240 frames, or four seconds, have passed since the crash. The effect of a lost life would be
  // gone after three.
  EXPECT_NE(s.engine.findWithTag("Effect"), nullptr);
}

// The pushes turn the bodies too: the vehicle pitches over its nose (about
// +x, the top going forward) and rolls away from its push's side, the rider
// dives head first; neither slides off upright.
TEST(RiderCrash, TheVehicleAndTheThrownRiderTumbleFromThePush) {
  RideScene s;
  s.frame();
  GameObject* rider2 = s.child("player2");
  s.rider->OnCollisionEnter(s.item("Untagged", "wall"));
  // The push shows up in the spin once the physics has stepped, and two frames are soon enough to
  // read it before the fall changes much.
  s.frames(2);
  const glm::vec3 bikeSpin = s.moto->getComponent<Rigidbody>()->angularVelocity();
  const glm::vec3 riderSpin = rider2->getComponent<Rigidbody>()->angularVelocity();
  EXPECT_GT(bikeSpin.x, 1.0f);
  EXPECT_GT(std::abs(bikeSpin.z), 0.1f);
  // The push may go to either side, so the signs are compared: a body drifting towards +x must
  // spin about -z, which tips its top the same way.
  EXPECT_LT(bikeSpin.z * s.moto->getComponent<Rigidbody>()->velocity().x, 0.0f) << "rolls away from its push";
  EXPECT_GT(riderSpin.x, 1.0f);
}

TEST(RiderCrash, EffectOfALostLifeGoesAfterThreeSeconds) {
  RideScene s;
  s.frame();
  s.rider->numberLife = 2;
  s.rider->OnCollisionEnter(s.car());
  EXPECT_NE(s.engine.findWithTag("Effect"), nullptr);
  // 170 frames are about 2.83 seconds and the effect is still there; 11 more make about 3.02 and
  // it must be gone.
  s.frames(170);
  EXPECT_NE(s.engine.findWithTag("Effect"), nullptr);
  s.frames(11);
  EXPECT_EQ(s.engine.findWithTag("Effect"), nullptr);
}

TEST(RiderCrash, RidingIntoACarCostsALifeAndPoolsTheCar) {
  RideScene s;
  s.rider->numberLife = 2;
  GameObject& car = s.car();
  car.transform().setPosition({0.0f, -0.7f, 30.0f});
  car.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(2.0f, 1.5f, 4.0f));
  // The car stands still 30 units ahead, so the vehicle alone closes the gap.
  car.getComponent<CarScript>()->speed = 0;
  s.waitOutStartDelay();
  // Ends as soon as the car is taken off the road. The limit of 60 frames lets a missed contact
  // fail the checks below instead of looping for ever.
  for (int i = 0; i < 60 && car.activeSelf(); ++i) s.frame();
  EXPECT_FALSE(car.activeSelf());
  EXPECT_EQ(s.rider->numberLife, 1);
  EXPECT_FALSE(s.rider->die);
  EXPECT_TRUE(car.getComponent<CarScript>()->isContactWithPlayer);
  EXPECT_EQ(s.traffic->numberCar, 2);
  EXPECT_EQ(s.traffic->poolCar.back().get(), &car);
  // The marked car back on the road is harmless, even on the last life.
  car.setActive(true);
  s.rider->OnCollisionEnter(car);
  EXPECT_EQ(s.rider->numberLife, 1);
  EXPECT_FALSE(s.rider->die);
}

}  // namespace
}  // namespace vt::test
