/*
 * Checks what the rider picks up and how long it lasts. Pickups are mostly fed straight to
 * OnTriggerEnter, and the scene is then stepped frame by frame so that the scheduled hides and
 * countdowns run on game time. The timing tests note when a flag, an effect or a shown count
 * changes, measured from the first pickup. The cases look above all at overlap: a second pickup
 * while the first still runs, several power-ups at once, and a stopped time scale.
 */
#include <gmock/gmock.h>

#include "ride_fixture.h"

namespace vt::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

// Tags are matched by containment and the tests run in a fixed order: a coin
// always counts, a bonus ends the list, a heart does too, a magnet goes on to
// bossBlue.
TEST(RiderPickups, TagDecidesWhatCounts) {
  struct Case {
    const char* tag;
    int32_t coins, lives;
    bool bonus, magnet, bossBlue, taken;
  };
  // The rider starts with one life, so 2 means that a heart counted. "CoinHeart" gives both a coin
  // and a life, "BonusHeart" stops at the bonus, and "HeartMagnet" stops at the heart without
  // starting the magnet. Matching is case-sensitive: "coin" is left lying.
  const Case cases[] = {
      {"Coin", 1, 1, false, false, false, true},
      {"Coin2", 1, 1, false, false, false, true},
      {"CoinHeart", 1, 2, false, false, false, true},
      {"Heart", 0, 2, false, false, false, true},
      {"BonusHeart", 0, 1, true, false, false, true},
      {"HeartMagnet", 0, 2, false, false, false, true},
      {"MagnetbossBlueItem", 0, 1, false, true, true, true},
      {"bossBlueItem", 0, 1, false, false, true, true},
      {"coin", 0, 1, false, false, false, false},
      {"Untagged", 0, 1, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    RideScene s;
    s.frame();
    GameObject& thing = s.item(c.tag);
    s.rider->OnTriggerEnter(thing);
    EXPECT_EQ(s.rider->collectedCoin(), c.coins);
    EXPECT_EQ(s.rider->numberLife, c.lives);
    EXPECT_EQ(s.rider->isBonus, c.bonus);
    EXPECT_EQ(s.rider->isMagnet, c.magnet);
    EXPECT_EQ(s.rider->isBossBlue, c.bossBlue);
    // Destruction is only requested at this point, so the test asks for the pending mark rather
    // than for the object to be gone.
    EXPECT_EQ(thing.destroyPending(), c.taken);
  }
}

TEST(RiderPickups, NothingIsTakenAfterTheFatalCrash) {
  for (const char* tag : {"Coin", "Bonus", "Heart", "Magnet", "bossBlueItem"}) {
    SCOPED_TRACE(tag);
    RideScene s;
    s.frame();
    s.rider->DieContact();
    const int32_t lives = s.rider->numberLife;
    GameObject& thing = s.item(tag);
    // The id is kept because resolving it after the next frame tells whether the object still
    // exists; a destroyed one resolves to null.
    const ObjectId id = thing.id();
    s.rider->OnTriggerEnter(thing);
    s.frame();
    EXPECT_EQ(s.engine.resolve(id), &thing);
    EXPECT_EQ(s.rider->numberLife, lives);
    EXPECT_EQ(s.rider->collectedCoin(), 0);
    EXPECT_FALSE(s.rider->isBonus || s.rider->isMagnet || s.rider->isBossBlue);
  }
}

TEST(RiderPickups, RidingIntoACoinCollectsIt) {
  RideScene s;
  GameObject& coin = s.item("Coin", "coin");
  coin.transform().setPosition({0.0f, -0.7f, 20.0f});
  // The last argument makes the box a trigger, so the vehicle passes through the coin instead of
  // crashing into it.
  coin.addComponent<BoxCollider>(glm::vec3(0.0f), glm::vec3(1.0f), true);
  const ObjectId id = coin.id();
  s.waitOutStartDelay();
  s.frames(30);
  EXPECT_GT(s.moto->transform().position().z, 21.0f);
  EXPECT_EQ(s.rider->collectedCoin(), 1);
  EXPECT_EQ(s.engine.resolve(id), nullptr);
  EXPECT_TRUE(s.child("coinEffect")->activeSelf());
}

// Every coin schedules its own hide and none is cancelled.
TEST(RiderPickups, CoinEffectGoesOffOneSecondAfterTheFirstOfASeries) {
  RideScene s;
  s.frame();
  GameObject* effect = s.child("coinEffect");
  s.rider->OnTriggerEnter(s.item("Coin"));
  s.frames(30);
  s.rider->OnTriggerEnter(s.item("Coin"));
  // In frames from the first coin, the hides are due at 60 and 90. This reaches 59, so the effect
  // must still show although the second coin came at 30.
  s.frames(29);
  EXPECT_TRUE(effect->activeSelf());
  s.frame();  // 1 s after the first
  EXPECT_FALSE(effect->activeSelf());
  s.frames(5);
  // The third coin comes at frame 65 and its own hide is due at 125, yet the second coin's hide at
  // 90 already switches the effect off.
  s.rider->OnTriggerEnter(s.item("Coin"));
  EXPECT_TRUE(effect->activeSelf());
  s.frames(25);  // the second coin's hide
  EXPECT_FALSE(effect->activeSelf());
}

// Times, from the first pickup, at which the bonus effects change.
struct BonusTimeline {
  // A value of -1 means that the change was never seen, which a test can then check for.
  double endingShown = -1;
  double ended = -1;
};

BonusTimeline runBonus(RideScene& s, double secondPickupAt, double until) {
  BonusTimeline out;
  const double t0 = s.now();
  s.rider->OnTriggerEnter(s.item("Bonus"));
  EXPECT_TRUE(s.child("praticleBonus")->activeSelf());
  // A negative time means no second pickup, so it counts as already done.
  bool second = secondPickupAt < 0;
  while (s.now() - t0 < until) {
    // The small tolerance keeps rounding in the summed frame times from delaying the pickup by a
    // frame.
    if (!second && s.now() - t0 >= secondPickupAt - 1e-6) {
      s.rider->OnTriggerEnter(s.item("Bonus"));
      second = true;
      EXPECT_FALSE(s.child("praticleBonusTimeOver")->activeSelf());
    }
    s.frame();
    // Only the first sighting is recorded; later frames find the field no longer negative.
    if (out.endingShown < 0 && s.child("praticleBonusTimeOver")->activeSelf()) out.endingShown = s.now() - t0;
    if (out.ended < 0 && !s.rider->isBonus) {
      out.ended = s.now() - t0;
      EXPECT_FALSE(s.child("praticleBonus")->activeSelf());
    }
  }
  return out;
}

TEST(RiderBonus, FiveTicksLastSixSecondsAndASecondPickupStartsAfresh) {
  struct Case {
    const char* name;
    double secondPickupAt;
    double endingShown, ended;
  };
  // The second row is the first shifted by 2 s: 2 + 3 = 5 and 2 + 6 = 8. Timers left over from the
  // first pickup would still end the bonus at 6 s.
  const Case cases[] = {
      {"one pickup", -1, 3.0, 6.0},
      {"second pickup at 2 s", 2.0, 5.0, 8.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RideScene s;
    s.frame();
    const BonusTimeline t = runBonus(s, c.secondPickupAt, 10.0);
    EXPECT_NEAR(t.endingShown, c.endingShown, 0.02);
    EXPECT_NEAR(t.ended, c.ended, 0.02);
  }
}

TEST(RiderBonus, UnderThreeTicksTheEndingEffectNeverShows) {
  RideScene s;
  s.rider->timeBonusMax = 2;
  s.frame();
  const BonusTimeline t = runBonus(s, -1, 5.0);
  EXPECT_LT(t.endingShown, 0);
  // The bonus lasts one second longer than its tick limit: 2 ticks give 3 s, as 5 give 6 s.
  EXPECT_NEAR(t.ended, 3.0, 0.02);
}

// The magnet and bossBlue run the same timers on their own fields.
struct PowerUp {
  // Pointers to members let one test body read the flag and the shown seconds of either power-up.
  const char* tag;
  bool MotobicleScript::*on;
  int32_t MotobicleScript::*shown;
  const char* effect;
};
const PowerUp kPowerUps[] = {
    {"Magnet", &MotobicleScript::isMagnet, &MotobicleScript::timeMagnetNow, "praticleMagnet"},
    {"bossBlueItem", &MotobicleScript::isBossBlue, &MotobicleScript::timeBossBlueNow, "praticleBossBlue"},
};

// Pickups at 0 s, 5 s and 30 s: every change of the shown seconds is one
// down, one second after the pickup or the change before; the power-up ends
// 10 s after the latest pickup, and the countdown stands at 0 in between.
TEST(RiderPowerUps, CountdownStepsOncePerSecondAcrossRepeatedPickups) {
  const double pickupsAt[] = {0.0, 5.0, 30.0};
  for (const PowerUp& p : kPowerUps) {
    SCOPED_TRACE(p.tag);
    RideScene s;
    s.frame();
    const double t0 = s.now();
    size_t next = 0;
    int32_t shown = 0;
    double last = 0;
    bool wasOn = false;
    std::vector<double> ends;
    while (s.now() - t0 < 45.0) {
      if (next < std::size(pickupsAt) && s.now() - t0 >= pickupsAt[next] - 1e-6) {
        s.rider->OnTriggerEnter(s.item(p.tag));
        EXPECT_TRUE(s.child(p.effect)->activeSelf());
        EXPECT_EQ(s.rider->*p.shown, 10);
        shown = 10;
        last = s.now() - t0;
        wasOn = true;
        ++next;
      }
      s.frame();
      const double t = s.now() - t0;
      // Comparing with the last seen value catches a skipped or doubled step: timers of two
      // pickups running side by side would take off two in one second.
      if (s.rider->*p.shown != shown) {
        EXPECT_EQ(s.rider->*p.shown, shown - 1) << "at " << t;
        EXPECT_NEAR(t - last, 1.0, 1e-3) << "at " << t;
        shown = s.rider->*p.shown;
        last = t;
      }
      const bool on = s.rider->*p.on;
      // The switch from on to off is recorded once, when the flag was set a frame ago and is now
      // clear.
      if (wasOn && !on) {
        ends.push_back(t);
        EXPECT_FALSE(s.child(p.effect)->activeSelf());
      }
      wasOn = on;
    }
    // The pickup at 5 s moves the first end from 10 s to 15 s; the one at 30 s finds the power-up
    // off and runs its own 10 s.
    EXPECT_THAT(ends, ElementsAre(DoubleNear(15.0, 1e-3), DoubleNear(40.0, 1e-3)));
    EXPECT_EQ(shown, 0);
  }
}

TEST(RiderPowerUps, TimeScaleZeroFreezesTheMagnet) {
  RideScene s;
  s.frame();
  s.rider->OnTriggerEnter(s.item("Magnet"));
  s.frames(3 * 60);
  EXPECT_EQ(s.rider->timeMagnetNow, 7);
  s.engine.setTimeScale(0.0f);
  // A minute's worth of frames would outlast the magnet many times over if its timer ignored the
  // time scale.
  s.frames(60 * 60);
  EXPECT_TRUE(s.rider->isMagnet);
  EXPECT_EQ(s.rider->timeMagnetNow, 7);
  s.engine.setTimeScale(1.0f);
  // Seven seconds are left on the count, and the extra frame absorbs rounding in the summed frame
  // times.
  s.frames(7 * 60 + 1);
  EXPECT_FALSE(s.rider->isMagnet);
  EXPECT_EQ(s.rider->timeMagnetNow, 0);
}

TEST(RiderPowerUps, AllThreeRunTogether) {
  RideScene s;
  s.frame();
  s.rider->OnTriggerEnter(s.item("Bonus"));
  s.rider->OnTriggerEnter(s.item("Magnet"));
  s.rider->OnTriggerEnter(s.item("bossBlueItem"));
  s.frames(60);
  EXPECT_TRUE(s.rider->isBonus && s.rider->isMagnet && s.rider->isBossBlue);
}

}  // namespace
}  // namespace vt::test
