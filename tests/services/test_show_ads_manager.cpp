/*
 * Drives the ad manager on simulated networks, stepping an engine by hand at 60 frames a second.
 * Most tests take a small scene from AdsGame: they force or lift a placement's readiness, run past
 * load times and delays, call the manager, close whatever showed, then look at the list of shows,
 * the coins and the popups on the canvas. Time moves only when frames run, so the waits add up
 * within a test and their order matters. The failure and switched-off tests build a bare engine
 * without a game manager, since they check only readiness, logging and shows.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/game_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/services/device_facts.h"
#include "platform/services/services.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/preference_store.h"
#include "platform/ui/ui.h"
#include "screens/popup_opener.h"
#include "services/show_ads_manager.h"

namespace vt::test {
namespace {

// Fixed step behind every wait here: 60 * 60 frames are 60 s.
constexpr float kFrame = 1.0f / 60.0f;

// Every load takes exactly one second and none fails, unless a test says so.
AdSimulationSettings steadySettings() {
  // The waits of 1.1 s and 1.5 s below count on this one-second load; a longer one would make ads
  // look missing.
  AdSimulationSettings s;
  s.networkA = {1.0f, 1.0f, 0.0f};
  s.networkB = {1.0f, 1.0f, 0.0f};
  return s;
}

// A first scene with the game manager, a coin-video popup opener and the ad
// manager, on the simulated networks.
struct AdsGame {
  // The networks go in before the scene is built, so the manager finds them from its first moment.
  // The scene's builder keeps `this`, so an AdsGame must stay where it was constructed. `opener`
  // and `ads` are filled in by the time loadSceneNow returns.
  explicit AdsGame(const char* scene = "Begin", AdSimulationSettings settings = steadySettings()) {
    sim = installSimulatedAds(engine, settings).get();
    engine.registerScene(scene, [this](Engine& e) {
      GameManager& gm = e.createObject("GameManager").addComponent<GameManager>();
      e.createObject("Canvas").addComponent<Canvas>();
      opener = &e.createObject("PopupCoinVideo").addComponent<PopupOpener>();
      // The popup is an empty object: the tests only count the canvas's children and read the
      // scale of the last one, so nothing else may be put on that canvas.
      opener->popupTemplate = Prefab{"Note", [](Engine& en) -> GameObject& { return en.createObject("Note"); }};
      gm.popupCoinVideo = opener;
      ads = &e.createObject("ShowAdsManager").addComponent<ShowAdsManager>();
    });
    engine.loadSceneNow(scene);
  }
  void run(float seconds) {
    // Adding 0.5 rounds to the nearest frame. A quotient a hair under 24 for 0.4 s would otherwise
    // be cut to 23.
    for (int i = 0, n = static_cast<int>(seconds / kFrame + 0.5f); i < n; ++i) engine.runFrame(kFrame);
  }
  // The coin popups opened on the canvas, and the newest one's scale.
  int popupsOpened() const { return static_cast<int>(engine.find("Canvas")->transform().children().size()); }
  // Needs at least one popup: back() on an empty list is undefined, so check popupsOpened() first.
  float lastPopupScale() const { return engine.find("Canvas")->transform().children().back()->localScale().x; }
  size_t shownCount() const { return sim->shows().size(); }
  std::string lastShown() const { return sim->shows().empty() ? "" : sim->shows().back().placement; }
  // Matches a whole log line exactly, not a part of one.
  bool logged(const std::string& line) {
    const auto& lines = engine.log().lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // What every screen's get-coin button does, in the contract's order.
  void offerVideo() {
    // Network A is asked first, so B's video shows only when A has none, and nothing shows when
    // neither is ready.
    if (ads->CheckVideoAdmob()) {
      ads->ShowVideoAdmob();
    } else if (ads->CheckVideoAds()) {
      ads->ShowVideoReward();
    }
  }

  // Declared before the pointers, which own nothing and are good only while the engine and its
  // services keep what they point to.
  Engine engine;
  SimulatedAdNetworks* sim = nullptr;
  ShowAdsManager* ads = nullptr;
  PopupOpener* opener = nullptr;
};

// googletest builds a new fixture for each test, so no coins, shows or clock time carry over.
class AdsTest : public ::testing::Test, public AdsGame {};

TEST(Ads, ShowFullAdmodShowsWhatIsThereAndAlwaysLoadsAFreshInterstitial) {
  struct Case {
    const char* name;
    bool interstitialReady;
    bool videoBReady;
    const char* shown;  // the placement shown, or "" for none
  };
  const Case cases[] = {
      {"interstitial loaded", true, true, "A.interstitial"},
      {"interstitial not loaded, B ready", false, true, "B.default"},
      {"neither", false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A game of its own for each case, so the count of shows starts at zero.
    AdsGame t;
    // A forced state outlasts the load: at 1.5 s the ad would have been ready, yet it still
    // answers no.
    if (!c.interstitialReady) t.sim->setReady("A.interstitial", false);
    if (!c.videoBReady) t.sim->setReady("B.default", false);
    t.run(1.5f);
    // Only the address is kept, to tell the replacement from the old ad; it is not read through
    // later.
    const InterstitialAd* before = t.ads->interstitial.get();
    ASSERT_NE(before, nullptr);

    t.ads->ShowFullAdmod();
    EXPECT_EQ(t.lastShown(), c.shown);
    // For "" the first character is the terminating zero, so the count expected is 0.
    EXPECT_EQ(t.shownCount(), c.shown[0] ? 1u : 0u);
    // An interstitial shown leaves network B's video where it was.
    if (c.interstitialReady) {
      EXPECT_TRUE(t.sim->isReady());
    }

    t.sim->closeShown(true);
    // nullopt lifts the forced state. Without it the fresh interstitial of the "not loaded" cases
    // could not report itself loaded below.
    t.sim->setReady("A.interstitial", std::nullopt);
    ASSERT_NE(t.ads->interstitial.get(), before);
    // The replacement has had no frame to load in yet; 1.1 s then covers its one-second load.
    EXPECT_FALSE(t.ads->interstitial->isLoaded());
    t.run(1.1f);
    EXPECT_TRUE(t.ads->interstitial->isLoaded());
  }
}

TEST_F(AdsTest, TheReadinessFlagTurnsTrueOnceNetworkBIsReadyAndStaysTrue) {
  sim->setReady("B.default", false);
  // Long enough for two looks of the 3 s poll, so the flag is false because B is not ready and not
  // because nobody looked.
  run(8.0f);
  EXPECT_FALSE(ads->isRealyShowVideoAd);
  sim->setReady("B.default", true);
  run(3.1f);  // the poll looks every 3 s
  EXPECT_TRUE(ads->isRealyShowVideoAd);
  sim->setReady("B.default", false);
  // More than three poll intervals: a flag that followed B back down would have dropped by now.
  run(10.0f);
  EXPECT_TRUE(ads->isRealyShowVideoAd);
}

TEST_F(AdsTest, AVideoOfNetworkAClosedAtOncePaysOnceHalfASecondLaterAndTheNextOfferGoesToB) {
  run(1.5f);
  ASSERT_TRUE(ads->CheckVideoAdmob());
  EXPECT_TRUE(logged("HandleRewardBasedVideoLoaded event received"));
  const int32_t coins = GameManager::instance(engine)->coin;

  offerVideo();
  EXPECT_EQ(lastShown(), "A.rewardedVideo");
  // The opened and started events are looked for after a frame has run, not straight after the
  // show.
  run(kFrame);
  EXPECT_TRUE(logged("HandleRewardBasedVideoOpened event received"));
  EXPECT_TRUE(logged("HandleRewardBasedVideoStarted event received"));
  sim->closeShown(false);  // closed right after it started
  run(kFrame);
  EXPECT_TRUE(logged("HandleRewardBasedVideoClosed event received"));
  // With the frame before it, about 0.42 s since the close, still short of the half second. The
  // next 0.15 s brings it to about 0.57 s, past it.
  run(0.4f);
  EXPECT_EQ(GameManager::instance(engine)->coin, coins);
  EXPECT_EQ(popupsOpened(), 0);
  run(0.15f);
  EXPECT_EQ(GameManager::instance(engine)->coin, coins + 1000);
  // The reward is also written to the store, not just added to the coins in memory.
  EXPECT_EQ(PreferenceStore::of(engine).getInt("coinNow"), coins + 1000);
  EXPECT_EQ(popupsOpened(), 1);
  EXPECT_EQ(lastPopupScale(), 1.0f);
  // Room for a second payment, which must not come.
  run(2.0f);
  EXPECT_EQ(GameManager::instance(engine)->coin, coins + 1000);

  // Within 30 s of the show network A has no video: the offer goes to B.
  run(20.0f);
  // About 22.6 s since the show: 0.6 s up to the payment, then 2 s and 20 s.
  EXPECT_FALSE(ads->CheckVideoAdmob());
  offerVideo();
  EXPECT_EQ(lastShown(), "B.rewardedVideo");
  sim->closeShown(true);
  EXPECT_EQ(GameManager::instance(engine)->coin, coins + 1000);  // B's coins are the screen's to grant
  // 30 s after the show a new video is asked for, and loads in 1 s.
  run(9.0f);
  // Now about 31.6 s since the show, past the 30 s wait plus the 1 s load.
  EXPECT_TRUE(ads->CheckVideoAdmob());
}

TEST_F(AdsTest, NetworkBNotReadyEitherMeansTheOfferDoesNothing) {
  run(1.5f);
  // Showing A's video is what makes A unready here, as no new one is asked for until 30 s later.
  ads->ShowVideoAdmob();
  sim->closeShown(true);
  sim->setReady("B.default", false);
  sim->setReady("B.rewardedVideo", false);
  run(1.0f);
  // Counted after A's show, so only what the offer itself does can change it.
  const size_t shows = shownCount();
  offerVideo();
  EXPECT_EQ(shownCount(), shows);
}

// The same objects under another scene name, so a different popup scale can come only from the
// name.
class AdsInTheGarage : public ::testing::Test, public AdsGame {
 protected:
  AdsInTheGarage() : AdsGame("ChooseMoto") {}
};

TEST_F(AdsInTheGarage, TheRewardPopupOpensAtFourTenthsInChooseMoto) {
  run(1.5f);
  ads->ShowVideoAdmob();
  sim->closeShown(true);
  // Twice the half-second delay before the reward.
  run(1.0f);
  EXPECT_EQ(popupsOpened(), 1);
  EXPECT_FLOAT_EQ(lastPopupScale(), 0.4f);
}

TEST(AdsFailure, AFailedLoadOfNetworkAIsOnlyLoggedAndTheScreensUseNetworkBFromThenOn) {
  Engine engine;
  SimulatedAdNetworks& sim = *installSimulatedAds(engine, steadySettings());
  // Set before the manager exists, so that its first load is the one to fail. Only that load
  // fails: a retry would succeed and turn CheckVideoAdmob true.
  sim.failNextLoad("A.rewardedVideo");
  GameObject& o = engine.createObject("ShowAdsManager");
  ShowAdsManager& ads = o.addComponent<ShowAdsManager>();
  // 60 s, well past both the 30 s wait and a load, so a late retry would show up.
  for (int i = 0; i < 60 * 60; ++i) engine.runFrame(kFrame);
  EXPECT_FALSE(ads.CheckVideoAdmob());
  EXPECT_TRUE(engine.log().contains("HandleRewardBasedVideoFailedToLoad event received with message: No fill"));
  EXPECT_TRUE(ads.CheckVideoAds());
}

TEST(AdsOff, EveryReadinessCheckAnswersNoAndNothingShows) {
  Engine engine;
  AdSimulationSettings off = steadySettings();
  off.enabled = false;
  SimulatedAdNetworks& sim = *installSimulatedAds(engine, off);
  ShowAdsManager& ads = engine.createObject("ShowAdsManager").addComponent<ShowAdsManager>();
  // 10 s, enough for loads to finish and the poll to look three times if ads were on.
  for (int i = 0; i < 60 * 10; ++i) engine.runFrame(kFrame);
  sim.setReady("B.default", true);  // even a script cannot make one ready
  EXPECT_FALSE(ads.CheckVideoAdmob());
  EXPECT_FALSE(ads.CheckVideoAds());
  EXPECT_FALSE(ads.isRealyShowVideoAd);
  // Called without asking for readiness first, so each call has to hold back by itself.
  ads.ShowFullAdmod();
  ads.ShowVideoReward();
  ads.ShowVideoAdsRandom();
  EXPECT_TRUE(sim.shows().empty());
}

TEST_F(AdsTest, ShowVideoAdsRandomPicksByAThirdOfTheDraws) {
  // Only "rewardedVideo" is ready: a draw of 1 shows it, 0 and 2 show nothing.
  sim->setReady("B.default", false);
  run(1.5f);
  for (int i = 0; i < 12; ++i) {
    const size_t before = shownCount();
    // A copy, not a reference: drawing from it leaves the engine's generator in place for the call
    // being predicted.
    Random predicted = engine.random();  // its next draw is the one the call makes
    const bool one = predicted.range(0, 3) == 1;
    ads->ShowVideoAdsRandom();
    EXPECT_EQ(shownCount(), before + (one ? 1 : 0)) << "call " << i;
    if (one) {
      EXPECT_EQ(lastShown(), "B.rewardedVideo");
    }
    // Runs after draws that showed nothing too, so it must do no harm with no ad open.
    sim->closeShown(true);
    sim->setReady("B.rewardedVideo", true);  // back at once for the next call
  }
}

TEST_F(AdsTest, ASecondManagerInALaterSceneDestroysItsOwnObject) {
  ShowAdsManager* first = ads;
  run(kFrame);
  engine.registerScene("ChooseMoto",
                       [](Engine& e) { e.createObject("ShowAdsManager").addComponent<ShowAdsManager>(); });
  engine.loadSceneNow("ChooseMoto");
  // Both are there right after the load: the first outlived its scene, and the second has not yet
  // removed itself.
  std::vector<ShowAdsManager*> all = engine.findObjectsOfType<ShowAdsManager>();
  ASSERT_EQ(all.size(), 2u);
  // A Ref turns false once its object is destroyed, where a raw pointer would dangle. The order of
  // the list is not relied on.
  const Ref<ShowAdsManager> second(all[0] == first ? all[1] : all[0]);
  run(2 * kFrame);
  EXPECT_FALSE(second);
  EXPECT_EQ(ShowAdsManager::instance(engine), first);
  // The survivor still owns the shared video's events.
  run(1.5f);
  EXPECT_TRUE(first->CheckVideoAdmob());
}

TEST(AdsIds, Md5SumIsTheHexDigestOfTheUtf8Bytes) {
  struct Case {
    const char* text;
    const char* digest;
  };
  // The last text has characters of three and four bytes in UTF-8, so hashing any other encoding
  // of it gives another digest.
  const Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"The quick brown fox jumps over the lazy dog", "9e107d9d372bb6826bd81d3542a419d6"},
      {"Ti\u1ebfng Vi\u1ec7t \u4e2d\u6587 \U0001F3CD", "01cf4d0c41020f0181e77835a85addd3"},
  };
  for (const Case& c : cases) EXPECT_EQ(ShowAdsManager::Md5Sum(c.text), c.digest) << c.text;
}

TEST_F(AdsTest, TheDeviceTestIdIsTheDeviceIdsDigestInCapitals) {
  class Device final : public DeviceFacts {
   public:
    LocalDateTime localDateTime() const override { return {}; }
    std::string systemLanguage() const override { return "en"; }
    int32_t sdkLevel() const override { return 23; }
    std::string deviceId() const override { return "0123456789abcdef"; }
    DeviceControls controls() const override { return DeviceControls::TouchAndTilt; }
  };
  // Swapped in after the manager was created, so the SDK level has to be looked up when asked for.
  // The id is the same digest Md5Sum gives, in capitals.
  ServiceHub::of(engine).device = std::make_shared<Device>();
  EXPECT_EQ(ShowAdsManager::GetAndroidAdMobID(engine), "4032AF8D61035123906E58E067140CC5");
  EXPECT_EQ(ads->GetSDKLevel(), 23);
}

}  // namespace
}  // namespace vt::test
