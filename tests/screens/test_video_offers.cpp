// The video-for-coins buttons of the menu, the garage and the game-over
// panel, and the full-screen ad at the end of a ride, on the simulated
// networks.

#include <gtest/gtest.h>

#include "core/demo_manager.h"
#include "platform/services/simulated_ad_networks.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "screens/popup_opener.h"
#include "screens_fixture.h"
#include "services/show_ads_manager.h"

namespace vt::test {
namespace {

struct Offer : Game {
  // Only the named network has its rewarded video ready ("" for none).
  void ready(const std::string& network) {
    SimulatedAdNetworks& sim = *services.ads;
    sim.setReady("A.rewardedVideo", network == "A");
    sim.setReady("B.default", false);
    sim.setReady("B.rewardedVideo", network == "B");
    frames(1);
  }
  std::string lastShown() const {
    const auto& shows = services.ads->shows();
    return shows.empty() ? "" : shows.back().placement;
  }
  // The coin-video popups open now, and the scale of the last.
  GameObject* lastPopup() {
    GameObject* last = nullptr;
    for (GameObject* o : engine.allObjects()) {
      if (o->name() == content->popups.coinVideo.name && !o->destroyPending()) last = o;
    }
    return last;
  }
  int popupOpens() {
    int n = 0;
    for (GameObject* o : engine.allObjects()) n += o->name() == content->popups.coinVideo.name && !o->destroyPending();
    return n;
  }
  float popupScale() { return lastPopup()->transform().localScale().x; }
};

TEST(VideoOffers, EachScreenShowsNetworkAFirstThenBWithItsCoinsAtOnceElseNothing) {
  struct Case {
    const char* scene;
    const char* button;
    float scale;
  };
  for (const Case c : {Case{"Begin", "btGetCoin", 1.0f}, Case{"ChooseMoto", "btGetCoin", 0.4f},
                       Case{"GamePlayOto", "ClickVideo", 1.0f}}) {
    for (const char* network : {"A", "B", ""}) {
      SCOPED_TRACE(std::string(c.scene) + " network " + network);
      Offer g;
      g.ready(network);  // from the first load on: the simulation fails some loads otherwise
      PreferenceStore::of(g.engine).setInt("solanchoi", 3);
      if (std::string(c.scene) == "GamePlayOto") {
        // The third ride before the ads' start date: it ends with no full-screen ad.
        g.services.device->dateTime = *parseLocalDateTime("2018-06-30");
        PreferenceStore::of(g.engine).setInt("solanchoi", 2);
        ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
        g.frames(1);
        g.click("ClickCloseTutorial");
        g.object("Moto").getComponent<MotobicleScript>()->DieContact();
        g.seconds(5.0f);
      } else {
        g.engine.loadSceneNow(c.scene);
        g.frames(1);
      }
      g.ready(network);
      const int32_t coins = g.manager().coin;
      const size_t showsBefore = g.services.ads->shows().size();
      // The menu's button shows itself once a video has been ready; a
      // script clicks it by name all the same.
      GameObject* button = nullptr;
      for (GameObject* o : g.engine.allObjects()) {
        if (o->name() == c.button) button = o;
      }
      ASSERT_NE(button, nullptr);
      button->getComponent<Button>()->click();
      const std::string n = network;
      EXPECT_EQ(g.services.ads->shows().size(), showsBefore + (n.empty() ? 0 : 1));
      if (!n.empty()) {
        EXPECT_EQ(g.lastShown(), n == "A" ? "A.rewardedVideo" : "B.rewardedVideo");
      }
      // Network B pays here and now; network A pays when its video closes.
      EXPECT_EQ(g.manager().coin, coins + (n == "B" ? 1000 : 0));
      EXPECT_EQ(g.popupOpens(), n == "B" ? 1 : 0);
      if (n == "B") {
        EXPECT_EQ(g.popupScale(), c.scale);
      }
      if (n == "B" && std::string(c.scene) == "ChooseMoto") {
        EXPECT_EQ(g.text("yourCoin"), std::to_string(coins + 1000));
      }
    }
  }
}

TEST(VideoOffers, TheMenuShowsItsGetCoinButtonOnceTheAdManagerHasHadAVideo) {
  Offer g;
  g.engine.loadSceneNow("Begin");
  g.frames(1);
  g.ready("");
  g.seconds(3.0f);
  EXPECT_FALSE(g.shown("btGetCoin"));
  ShowAdsManager::instance(g.engine)->isRealyShowVideoAd = true;
  g.seconds(2.1f);
  EXPECT_TRUE(g.shown("btGetCoin"));
}

TEST(VideoOffers, TheSixthRideEndsWithOneFullScreenAdAndTheFifthWithNone) {
  for (const int32_t before : {4, 5}) {
    SCOPED_TRACE(before);
    Offer g;
    PreferenceStore::of(g.engine).setInt("solanchoi", before);
    g.services.ads->setReady("A.interstitial", true);
    ASSERT_TRUE(startRide(g.engine, g.content, 0, 0));
    g.frames(1);
    const size_t showsBefore = g.services.ads->shows().size();
    g.object("Moto").getComponent<MotobicleScript>()->DieContact();
    g.seconds(6.0f);
    EXPECT_EQ(g.services.ads->shows().size(), showsBefore + (before == 5 ? 1 : 0));
    EXPECT_EQ(g.manager().gameState, GameState::GAMEOVER);
    EXPECT_EQ(g.engine.time().timeScale, 1.0f);
  }
}

}  // namespace
}  // namespace vt::test
