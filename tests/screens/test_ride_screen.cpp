// The ride's screen from the shipped ride scene: the head-up texts, the
// first rides' tutorial and the game-over sequence with its timings.

#include <algorithm>
#include <limits>
#include <optional>

#include <gtest/gtest.h>

#include "core/constant.h"
#include "platform/engine/set_shown.h"
#include "platform/headless/recording_share.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "ride/speed_meter_script.h"
#include "ride/speed_needle.h"
#include "scenes/game_scenes.h"
#include "screens/menu_end_game_script.h"
#include "screens/popup_opener.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

// The shipped ride scene is started with a chosen number of earlier rides, crashed on demand, and
// watched through the texts and objects on its screen. Stored values, device date and connection
// are set before the start, and one frame then lets the screen's scripts begin. After a fatal
// crash the sequence runs on game time: results, coin count-up, a loading overlay, then the end
// panel with either the rate popup or an ad request. Tests wait for a named object to show or let
// enough seconds pass. Rides that open with the tutorial must have it closed first, since it holds
// game time.
struct Ride : Game {
  // Starts a ride as the garage does, with `ridesBefore` rides counted.
  explicit Ride(std::optional<int32_t> ridesBefore = 3) {
    // The default of 3 is the lowest count that starts without the tutorial, so most tests can
    // ride at once.
    if (ridesBefore) PreferenceStore::of(engine).setInt("solanchoi", *ridesBefore);
    // Throws because the test library's ASSERT macros return from the function and cannot be used
    // in a constructor.
    if (!startRide(engine, content, 0, 0)) throw std::runtime_error("no ride");
    frames(1);
    screen = engine.findObjectOfType<MenuEndGameScript>();
    rider = object("Moto").getComponent<MotobicleScript>();
  }
  // The fatal crash, paying `coins` to the screen as the rider does.
  void crash(int32_t coins) {
    // With one life left, the next contact ends the ride.
    rider->numberLife = 1;
    rider->DieContact();
    screen->coin = coins;
  }
  // Runs until `name` shows; the seconds of game time that took.
  double secondsUntilShown(const std::string& name, float limit = 20.0f) {
    // Measured in game time, so neither the clock nor the limit advances while the time scale is
    // 0; close a tutorial before calling this. If the object does not show, about the limit is
    // returned, and a caller that ignores the result has to check for itself.
    const double start = engine.time().time;
    while (!shown(name) && engine.time().time - start < limit) frames(1);
    return engine.time().time - start;
  }
  // Rate popups open now (nothing here closes them).
  int opensOfRate() {
    int n = 0;
    // Each matching object adds 1; those waiting to be destroyed are left out.
    for (GameObject* o : engine.allObjects()) n += o->name() == content->popups.rate.name && !o->destroyPending();
    return n;
  }
  MenuEndGameScript* screen = nullptr;
  MotobicleScript* rider = nullptr;
};

TEST(RideScreen, TheFirstThreeRidesWaitBehindTheTutorialAndTheFourthRidesAtOnce) {
  constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
  // With 2 rides before, this is the third and still gets the tutorial, and 3 is stored
  // afterwards; with 3 before, the ride starts at once and 4 is stored. The largest value has no
  // room for one more.
  for (const int32_t before : {0, 1, 2, 3, kMost}) {
    SCOPED_TRACE(before);
    Ride r(before);
    const bool tutorial = before <= 2;
    // The count stays at the top of its range, never wrapping back to the tutorial's.
    EXPECT_EQ(PreferenceStore::of(r.engine).getInt("solanchoi"), before == kMost ? kMost : before + 1);
    EXPECT_EQ(r.shown("tutorial"), tutorial);
    EXPECT_EQ(r.engine.time().timeScale, tutorial ? 0.0f : 1.0f);
    EXPECT_EQ(r.manager().gameState, tutorial ? GameState::PAUSE : GameState::PLAYING);
    // What follows concerns holding the ride and closing the tutorial, which the later rides do
    // not have.
    if (!tutorial) continue;
    EXPECT_EQ(r.text("textTutorial"), r.english("textTutorialBegin"));
    const float z = r.object("Moto").transform().position().z;
    r.frames(200);
    EXPECT_EQ(r.object("Moto").transform().position().z, z);  // held
    r.click("ClickCloseTutorial");
    EXPECT_EQ(r.engine.time().timeScale, 1.0f);
    EXPECT_EQ(r.manager().gameState, GameState::PLAYING);
    EXPECT_FALSE(r.shown("tutorial"));
  }
}

TEST(RideScreen, TheHeadUpTextsFollowTheRiderAndLivesReadZeroWithinATenthOfTheCrash) {
  Ride r;
  r.seconds(3.0f);
  EXPECT_EQ(r.text("textScore"), std::to_string(r.rider->meter));
  EXPECT_EQ(r.text("textLife"), std::to_string(r.rider->numberLife));
  r.crash(0);
  // The text does not have to change in the frame of the crash, so a tenth of a second is allowed.
  r.seconds(0.1f);
  EXPECT_EQ(r.text("textLife"), "0");
}

// Beside the distance, the ride's coins; on the dial, a needle where the
// gauge's fill ends, pointing further round as the speed grows.
TEST(RideScreen, TheHeadUpDisplayShowsTheRidesCoinsAndANeedleThatFollowsTheSpeed) {
  Ride r;
  for (int i = 0; i < 7; ++i) {
    GameObject& coin = r.engine.createObject("Coin");
    // The object is otherwise empty, so its tag is all that makes it a coin to the rider.
    coin.setTag(std::string(Constant::tagCoin));
    r.rider->OnTriggerEnter(coin);
  }
  r.frames(1);
  EXPECT_EQ(r.text("textRideCoins"), "7");
  const SpeedNeedle& needle = *r.object("SpeedNeedle").getComponent<SpeedNeedle>();
  // Sets a speed, lets one frame update the dial and returns how far round the needle points: the
  // place of its picture in the list divided by the length of the list. The picture at place 25 of
  // 100 would give 0.25. A picture that is not in the list would read as 1.
  const auto pointing = [&](float speed) {
    r.rider->speed = speed;
    r.frames(1);
    const SpriteId shown = r.object("SpeedNeedle").getComponent<Image>()->sprite;
    const auto at = std::find(needle.sprites.begin(), needle.sprites.end(), shown);
    return static_cast<float>(at - needle.sprites.begin()) / static_cast<float>(needle.sprites.size());
  };
  // Guards the division in the helper above, which is called from here on.
  ASSERT_FALSE(needle.sprites.empty());
  // The needle moves in steps from picture to picture, so the fraction can be off by a step and
  // the tolerance allows for it.
  EXPECT_NEAR(pointing(r.rider->speedMax * 0.5f), SpeedMeterScript::kTopSpeedFill * 0.5f, 0.011f);
  EXPECT_NEAR(pointing(r.rider->speedMax), SpeedMeterScript::kTopSpeedFill, 0.011f);
  r.crash(0);
  r.seconds(3.0f);
  EXPECT_FALSE(r.shown("textRideCoins"));  // gone with the distance at game over
}

TEST(RideScreen, PowerUpCountdownsShowWhileThePowerUpLasts) {
  Ride r;
  EXPECT_FALSE(r.shown("timeMagnet"));
  // Called directly, so the test does not depend on the ride coming across a magnet.
  r.rider->ShowMagnet();
  r.seconds(1.5f);
  ASSERT_TRUE(r.shown("timeMagnet"));
  // Both count whole seconds on their own timers: at most one apart.
  EXPECT_NEAR(std::stoi(r.text("textTimeMagnet")), r.rider->timeMagnetNow, 1);
  // One power-up's countdown must not bring up another's.
  EXPECT_FALSE(r.shown("timeBossBlue"));
  // This makes 12.5 s since the magnet was taken, by which time it has run out.
  r.seconds(11.0f);
  EXPECT_FALSE(r.shown("timeMagnet"));
}

TEST(RideScreen, ThirteenCoinsCountFiveTenThirteenAFrameEachAndThePanelFollowsOnTime) {
  Ride r;
  r.seconds(0.5f);
  r.crash(13);
  const double untilResults = r.secondsUntilShown("textScoreEnd");
  // The results come 2.5 s after the crash; two frames either way cover the steps in which time is
  // sampled.
  EXPECT_NEAR(untilResults, 2.5, 2 * kFrame);
  EXPECT_TRUE(r.shown("coinUI"));
  EXPECT_FALSE(r.shown("lifeObj"));
  EXPECT_FALSE(r.shown("pauseBt"));
  EXPECT_FALSE(r.shown("sliderSpeed"));
  EXPECT_FALSE(r.shown("switchCameraButton"));
  EXPECT_FALSE(r.shown("textScore"));
  EXPECT_EQ(r.text("textScoreEnd"), "Score: " + std::to_string(r.rider->meter));  // the English form
  EXPECT_EQ(r.text("textBest"), "Best: " + std::to_string(PreferenceStore::of(r.engine).getInt("bestScore")));
  std::vector<std::string> seen;
  for (int i = 0; i < 8; ++i) {
    r.frames(1);
    // The text is sampled every frame but noted only when it changes. 13 coins give 5, then 10,
    // then the 3 left over make 13, and the frames that still read 13 add nothing.
    if (seen.empty() || seen.back() != r.text("textCoin")) seen.push_back(r.text("textCoin"));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"5", "10", "13"}));  // never above what was paid
  EXPECT_TRUE(r.shown("gameoverLoadAds"));
  EXPECT_FALSE(r.shown("menuEnd"));
  // The overlay was already running during the eight frames sampled above, so they are added back
  // to this wait in the check.
  const double untilPanel = r.secondsUntilShown("menuEnd");
  // 1.5 s from the end of the count-up, then 0.2 s; the frames above ran into it.
  EXPECT_NEAR(untilPanel + 8 * kFrame, 1.5 + 0.2 + 4 * kFrame, 3 * kFrame);
  EXPECT_FALSE(r.shown("gameoverLoadAds"));
}

TEST(RideScreen, TheCountUpEndsOnTheCoinsPaidWithOnlyItsLastStepShorter) {
  struct Case {
    int32_t coins;
    std::vector<std::string> figures;
  };
  // 4 and 1 are less than one step and appear at once; 16 ends with a step of 1; 20 divides evenly
  // and must not be followed by an extra step.
  for (const Case& c :
       {Case{4, {"4"}}, Case{16, {"5", "10", "15", "16"}}, Case{20, {"5", "10", "15", "20"}}, Case{1, {"1"}}}) {
    SCOPED_TRACE(c.coins);
    Ride r;
    r.seconds(0.5f);
    r.crash(c.coins);
    r.secondsUntilShown("textScoreEnd");
    std::vector<std::string> seen;
    // Ten frames are more than the four steps of the longest case, so a count running past its end
    // would be seen.
    for (int i = 0; i < 10; ++i) {
      r.frames(1);
      if (seen.empty() || seen.back() != r.text("textCoin")) seen.push_back(r.text("textCoin"));
    }
    EXPECT_EQ(seen, c.figures);
    EXPECT_EQ(r.screen->coinNow, c.coins);
  }
}

TEST(RideScreen, TheNewBestBadgeShowsOnlyWhenThisRideSetIt) {
  // Any distance beats a best of 0, while 1000000 is out of reach in a ride of two seconds.
  for (const int32_t best : {0, 1000000}) {
    SCOPED_TRACE(best);
    Game g;
    PreferenceStore::of(g.engine).setInt("solanchoi", 3);
    PreferenceStore::of(g.engine).setInt("bestScore", best);
    ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    g.frames(1);
    // Some distance has to be covered, or the ride could not beat even a best of 0.
    g.seconds(2.0f);
    auto* rider = g.object("Moto").getComponent<MotobicleScript>();
    rider->DieContact();
    // Longer than the 2.5 s the results take to appear, so the badge has been decided.
    g.seconds(3.0f);
    EXPECT_EQ(g.shown("imageBestScore"), best == 0);
  }
}

TEST(RideScreen, TheRatePopupComesAtTheEndOfTheFifthRideAndTheAdAfterTheSixth) {
  struct Case {
    int32_t ridesBefore;
    int32_t dontShowAgain;
    bool rate;
    bool ad;
  };
  // With 4 rides before, the fifth ends with the rate popup, unless the player has chosen not to
  // see it again, in which case the ad is requested. With 11 before, the twelfth brings the popup
  // again. With 2 before, it is the date and not the ride count that brings the ad.
  for (const Case c : {Case{4, 0, true, false}, Case{5, 0, false, true}, Case{4, 1, false, true},
                       Case{11, 0, true, false}, Case{2, 0, false, true}}) {  // the device date is in 2019
    SCOPED_TRACE(c.ridesBefore * 10 + c.dontShowAgain);
    Ride r(c.ridesBefore);
    // Written after the ride has started, so the case holds only if the key is read when the ride
    // ends.
    PreferenceStore::of(r.engine).setInt("key_DontShowAgain", c.dontShowAgain);
    // The third ride opens with the tutorial; left open, it would hold game time and the wait
    // below would not end.
    if (r.shown("tutorial")) r.click("ClickCloseTutorial");
    r.crash(10);
    r.secondsUntilShown("menuEnd");
    EXPECT_EQ(r.opensOfRate(), c.rate ? 1 : 0);
    EXPECT_EQ(r.screen->fullAdRequested(), c.ad);
    EXPECT_TRUE(r.shown("menuEnd"));
  }
}

TEST(RideScreen, BonusCoinShareCountsOnAndRepeatsTheEndOnlyWhenNoAdWasAsked) {
  for (const bool afterAd : {true, false}) {
    SCOPED_TRACE(afterAd);
    // 5 rides before lead to the ad and 4 to the rate popup, as in the test above.
    Ride r(afterAd ? 5 : 4);
    r.crash(10);
    r.secondsUntilShown("menuEnd");
    ASSERT_EQ(r.screen->fullAdRequested(), afterAd);
    // Remembered here so the last check can show that the bonus leaves the button as it was.
    const bool shareShown = r.shown("btShare");
    r.screen->BonusCoinShare();
    // The 1500 coins take 300 frames, and with the 10 already counted the text ends at 1510. The
    // frames left over must stay fewer than the overlay's 1.7 s, because one branch below expects
    // to find it still showing.
    r.frames(400);  // 1500 more in steps of 5, a frame each
    EXPECT_EQ(r.text("textCoin"), "1510");
    if (afterAd) {
      EXPECT_FALSE(r.shown("gameoverLoadAds"));
      EXPECT_EQ(r.opensOfRate(), 0);
    } else {
      EXPECT_TRUE(r.shown("gameoverLoadAds"));  // the overlay returns
      // Just over the overlay's 1.5 s and 0.2 s, so the end has played out a second time.
      r.seconds(1.8f);
      // One popup from the first end and one from the repeated end, as nothing has closed the
      // first.
      EXPECT_EQ(r.opensOfRate(), 2);
      EXPECT_TRUE(r.shown("menuEnd"));
    }
    EXPECT_EQ(r.shown("btShare"), shareShown);  // decided once
  }
}

TEST(RideScreen, TheSoundButtonShowsItsFaceAndSwitchesOnFromAnythingButOne) {
  struct Case {
    std::optional<int32_t> stored;
    bool faceOn;
    int32_t after;
  };
  // A missing key shows the off face here and the first click writes 1. In the main menu the same
  // click writes 0, because the menu has stored a 1 at its start.
  for (const Case c : {Case{std::nullopt, false, 1}, Case{0, false, 1}, Case{5, false, 1}, Case{1, true, 0}}) {
    SCOPED_TRACE(c.stored.value_or(-1));
    Game g;
    PreferenceStore::of(g.engine).setInt("solanchoi", 3);
    // The ride started straight from the command line writes a missing
    // "Key_Sound" as the menu would, so take it away after the start.
    ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    // This has to come between the start of the ride and its first frame, as the button takes its
    // face in that frame.
    if (c.stored) {
      PreferenceStore::of(g.engine).setInt("Key_Sound", *c.stored);
    } else {
      // Empties the whole store, including the ride count set above; the checks below look at the
      // sound alone.
      PreferenceStore::of(g.engine).deleteAll();
    }
    g.frames(1);
    const auto* screen = g.engine.findObjectOfType<MenuEndGameScript>();
    const SpriteId face = g.object("btSound").getComponent<Image>()->sprite;
    EXPECT_EQ(face, c.faceOn ? screen->spriteSoundOn : screen->spriteSoundOff);
    g.click("btSound");
    EXPECT_EQ(PreferenceStore::of(g.engine).getInt("Key_Sound"), c.after);
  }
}

TEST(RideScreen, ReplayRidesTheSameChoiceAgainAndTheGarageButtonLeadsToTheGarage) {
  {
    Ride r;
    // Changed during the ride, so finding it again after the replay shows that the choice was
    // carried over and not reset.
    r.manager().bgIndexNow = 2;
    r.crash(0);
    r.secondsUntilShown("menuEnd");
    r.click("btPlay");
    EXPECT_EQ(r.engine.activeScene(), "GamePlayOto");
    EXPECT_EQ(r.manager().gameState, GameState::PLAYING);
    EXPECT_EQ(r.manager().bgIndexNow, 2);
    r.frames(1);  // the new screen starts
    // The helper stored 3, its ride made that 4, and the replay counts as a ride of its own and
    // makes it 5.
    EXPECT_EQ(PreferenceStore::of(r.engine).getInt("solanchoi"), 5);
  }
  Ride r;
  r.crash(0);
  r.secondsUntilShown("menuEnd");
  r.click("btChooseCar");
  EXPECT_EQ(r.engine.activeScene(), "ChooseMoto");
  EXPECT_EQ(r.manager().gameState, GameState::DEFAULT);
}

TEST(RideScreen, TheDeviceDateDecidesWhetherAnEarlyRideEndsWithAnAd) {
  struct Case {
    const char* date;
    bool ad;
  };
  // Ride 3 (below the ride-count rule) ends with the ad only from July 2018.
  for (const Case c : {Case{"2018-06-30", false}, Case{"2018-07-01", true}, Case{"2019-01-01", true}}) {
    SCOPED_TRACE(c.date);
    Game g;
    // The parsed date is used without a check, so each date in the table has to be one the parser
    // accepts.
    g.services.device->dateTime = *parseLocalDateTime(c.date);
    PreferenceStore::of(g.engine).setInt("solanchoi", 2);
    ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    g.frames(1);
    // Two rides before make this the third, which starts behind the tutorial; game time stands
    // still until it is closed.
    g.click("ClickCloseTutorial");
    auto* screen = g.engine.findObjectOfType<MenuEndGameScript>();
    g.object("Moto").getComponent<MotobicleScript>()->DieContact();
    // Results after 2.5 s, a few frames of counting and another 1.7 s come to a little over 4.2 s,
    // so the panel is up by then.
    g.seconds(5.0f);
    EXPECT_TRUE(g.shown("menuEnd"));
    EXPECT_EQ(screen->fullAdRequested(), c.ad);
  }
}

TEST(RideScreen, TheShareButtonIsDecidedByTheConnectionAtTheFirstEnd) {
  for (const bool online : {true, false}) {
    Game g;
    // Set before the ride starts, so the connection is the same throughout and the decision at the
    // end has one possible answer.
    g.services.http->online = online;
    PreferenceStore::of(g.engine).setInt("solanchoi", 3);
    ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    g.frames(1);
    g.object("Moto").getComponent<MotobicleScript>()->DieContact();
    g.seconds(5.0f);
    EXPECT_EQ(g.shown("btShare"), online);
  }
}

TEST(RideScreen, TheShareButtonSharesTheResultsWithTheGamesLinkOrAsksFirst) {
  for (const bool granted : {true, false}) {
    SCOPED_TRACE(granted);
    Game g;
    g.services.http->online = true;
    g.services.share->granted = granted;
    PreferenceStore::of(g.engine).setInt("solanchoi", 3);
    ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    g.frames(1);
    g.object("Moto").getComponent<MotobicleScript>()->DieContact();
    g.seconds(5.0f);
    g.click("btShare");
    // The share is looked for a little after the click and not in the same frame.
    g.seconds(0.6f);
    // Stops the test if the number is wrong, as the granted case reads the first entry below.
    ASSERT_EQ(g.services.share->shares.size(), granted ? 1u : 0u);
    // Without the permission the click asks for it once and shares nothing; with it, the share
    // goes out and nothing is asked.
    EXPECT_EQ(g.services.share->requests, granted ? 0 : 1);
    if (granted) {
      EXPECT_EQ(g.services.share->shares[0].subject, "Vroomtrail");
      EXPECT_EQ(g.services.share->shares[0].body, "Play game with me : " + Constant::linkShare(g.engine));
    }
  }
}

TEST(RideScreen, RateAndMoreGamesOpenTheStoreLinks) {
  Ride r;
  r.crash(0);
  r.secondsUntilShown("menuEnd");
  r.click("btRate");
  r.click("btMore");
  // The links are compared in the order of the clicks, the game's own page first and then the
  // publisher search. Both are put together from the shipped settings, so a change there does not
  // break the test.
  EXPECT_EQ(r.services.links->opened,
            (std::vector<std::string>{"market://details?id=" + r.content->settings.packageId,
                                      "market://search?q=pub:" + r.content->settings.publisherName}));
}

}  // namespace
}  // namespace vt::test
