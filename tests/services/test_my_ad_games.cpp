/*
 * Tests the panel that promotes other games. Panel builds it in a real engine with headless
 * services, and the tests call Show() or click its buttons by name. They then read the panel's
 * picture and text, the links opened and the analytics events. The game list and the picture list
 * share one index, the one shown() returns.
 */
#include <set>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_analytics.h"
#include "platform/headless/recording_link_opener.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_button.h"
#include "scenes/more_games_panel.h"
#include "services/analytics_manager.h"
#include "services/my_ad_games.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The panel as a scene builds it, over three games, with the analytics
// component and the headless link opener.
struct Panel {
  // The scene callback captures `this`, so a Panel must stay where it was built. Engine and
  // services are declared above the lists and are ready before this body runs.
  explicit Panel(std::vector<PromotedGame> list) : games(std::move(list)) {
    engine.registerScene("Begin", [this](Engine& e) {
      e.createObject("Analytics").addComponent<AnalyticsManager>();
      GameObject& canvas = e.createObject("Canvas");
      canvas.addComponent<Canvas>();
      ads = &buildMoreGamesPanel(e, canvas, games, pictures);
    });
    engine.loadSceneNow("Begin");
    engine.runFrame(1 / 60.0f);
    // Drops the event sent at launch, so the tests see only what the panel sends.
    services.analytics->events.clear();
  }
  GameObject& panel() const { return *ads->myAd; }
  // The object and its Button must exist, as neither lookup is checked.
  void click(const char* name) { engine.find(name)->getComponent<Button>()->click(); }

  Engine engine;
  HeadlessServices services = installHeadlessServices(engine);
  std::vector<PromotedGame> games;
  std::vector<SpriteId> pictures;
  MyAdGames* ads = nullptr;
};

std::vector<PromotedGame> threeGames() {
  return {{"Harbour Hop", "market://details?id=a.harbour"},
          {"Lantern Drift", "market://details?id=a.lantern"},
          {"Pebble Peaks", "https://example.org/pebble"}};
}

TEST(MyAdGames, EveryShowPicksAnyGameAfreshAndShowsItsPictureAndName) {
  Panel p(threeGames());
  EXPECT_FALSE(p.panel().activeSelf());
  std::set<int> seen;
  bool sameTwice = false;
  int last = -1;
  // With three equally likely games, missing one of them or never repeating one in 200 draws is so
  // improbable that the random pick does not make the test unsteady.
  for (int n = 0; n < 200; ++n) {
    p.ads->Show();
    const int i = p.ads->shown();
    // An ASSERT, since the index is used on both lists right after.
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 3);
    EXPECT_EQ(p.ads->imageGame->sprite, p.pictures[static_cast<size_t>(i)]);
    EXPECT_EQ(p.ads->textNameGame->text, p.games[static_cast<size_t>(i)].name);
    // `last` starts at -1, which no game has, so the first draw cannot count as a repeat.
    sameTwice = sameTwice || i == last;
    seen.insert(i);
    last = i;
  }
  EXPECT_TRUE(p.panel().activeSelf());
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_TRUE(sameTwice);

  // With a single game the same one must come up each time, so the pick may not exclude the game
  // shown last.
  Panel one(std::vector<PromotedGame>{{"Harbour Hop", "market://details?id=a.harbour"}});
  for (int n = 0; n < 5; ++n) {
    one.ads->Show();
    EXPECT_EQ(one.ads->textNameGame->text, "Harbour Hop");
  }
}

TEST(MyAdGames, DownloadOpensTheLinkHidesThePanelAndSendsTheNameCloseOnlyHides) {
  Panel p(threeGames());
  p.ads->Show();
  // Noted before the click, so the checks compare against the game that was on the panel at that
  // moment.
  const size_t i = static_cast<size_t>(p.ads->shown());
  p.click("btDownload");
  EXPECT_THAT(p.services.links->opened, ElementsAre(p.games[i].link));
  EXPECT_FALSE(p.panel().activeSelf());
  EXPECT_THAT(p.services.analytics->events, ElementsAre(p.games[i].name));

  p.ads->Show();
  p.click("btClose");
  EXPECT_FALSE(p.panel().activeSelf());
  // Both counts still stand at one from the download, so closing opened no link and sent no event.
  EXPECT_EQ(p.services.links->opened.size(), 1u);
  EXPECT_EQ(p.services.analytics->events.size(), 1u);
}

}  // namespace
}  // namespace vt::test
