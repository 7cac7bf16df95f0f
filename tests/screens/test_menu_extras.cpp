// The main menu's more-games panel, its share and its fountain, as a player
// meets them.

#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/constant.h"
#include "platform/headless/headless_device_facts.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/recording_analytics.h"
#include "platform/headless/recording_link_opener.h"
#include "platform/headless/recording_share.h"
#include "screens/menu_begin_script.h"
#include "screens_fixture.h"
#include "world/coin_party.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;

// Two frames, one more than a scene needs to start, so that work put off to the next frame is done
// too.
struct Menu : Game {
  Menu() {
    engine.loadSceneNow("Begin");
    frames(2);
  }
};

// Which game the panel offers is not assumed: its name is read from the panel and looked up in the
// content, and the link and the reported event are then held against that entry.
TEST(MainMenu, MoreGamesOpensThePanelWhoseDownloadOpensTheGamesPage) {
  Menu m;
  EXPECT_FALSE(m.shown("myAd"));
  m.click("Show");
  ASSERT_TRUE(m.shown("myAd"));
  const std::string name = m.text("textNameGame");
  const auto& games = m.content->moreGames;
  const auto game = std::find_if(games.begin(), games.end(), [&](const PromotedGame& g) { return g.name == name; });
  ASSERT_NE(game, games.end()) << name;

  // Drops what was reported on the way here, so the list compared below holds the download alone.
  m.services.analytics->events.clear();
  m.click("btDownload");
  EXPECT_FALSE(m.shown("myAd"));
  EXPECT_THAT(m.services.links->opened, ElementsAre(game->link));
  EXPECT_THAT(m.services.analytics->events, ElementsAre(name));
}

// The two device levels stand on either side of the permission: at 22 the picture is taken at once
// after the delay, at 23 it has to be granted first. The waits of 0.4 s and then 0.2 s enclose the
// half second.
TEST(MainMenu, ShareTakesThePictureHalfASecondLaterOrAsksForThePermission) {
  Menu m;
  MenuBeginScript& menu = *m.engine.findObjectOfType<MenuBeginScript>();
  m.services.device->sdk = 22;
  menu.Share();
  m.seconds(0.4f);
  EXPECT_TRUE(m.services.share->shares.empty());
  m.seconds(0.2f);
  ASSERT_EQ(m.services.share->shares.size(), 1u);
  EXPECT_EQ(m.services.share->shares[0].subject, "Vroomtrail");
  EXPECT_EQ(m.services.share->shares[0].body,
            "Play game with me : https://store.example.invalid/store/apps/details?id=com.vroomtrail.game");

  // Where the permission is needed, the press only asks; after a grant the
  // next press shares.
  m.services.device->sdk = 23;
  menu.Share();
  m.seconds(0.6f);
  EXPECT_EQ(m.services.share->requests, 1);
  m.services.share->answer(true);
  m.seconds(0.5f);
  // Still the one share from before: the grant does not make up for the press that asked, even
  // after the usual delay.
  EXPECT_EQ(m.services.share->shares.size(), 1u);
  menu.Share();
  m.seconds(0.6f);
  EXPECT_EQ(m.services.share->shares.size(), 2u);
}

TEST(MainMenu, AFountainThrowsCoinsBehindTheButtons) {
  Menu m;
  m.seconds(3.0f);
  const CoinParty* party = m.engine.findObjectOfType<CoinParty>();
  ASSERT_NE(party, nullptr);
  // More than 20 within three seconds, so the fountain has to keep throwing and not just start.
  EXPECT_GT(party->coinID, 20);
}

}  // namespace
}  // namespace vt::test
