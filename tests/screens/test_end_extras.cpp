// The game-over panel's share and its fountain after a new best.

#include <gtest/gtest.h>

#include "platform/headless/recording_share.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "screens_fixture.h"
#include "world/coin_party.h"

namespace vt::test {
namespace {

// A fourth ride (no tutorial) ended by the fatal crash, online, with the
// panel up.
struct Ended : Game {
  explicit Ended(int32_t best) {
    services.http->online = true;
    PreferenceStore::of(engine).setInt("solanchoi", 3);
    PreferenceStore::of(engine).setInt("bestScore", best);
    if (!startRide(engine, content, 0, 0)) throw std::runtime_error("no ride");
    frames(1);
    seconds(2.0f);
    object("Moto").getComponent<MotobicleScript>()->DieContact();
    seconds(5.0f);
  }
};

TEST(EndPanel, AFountainComesWithThePanelOnlyAfterANewBest) {
  for (const int32_t best : {0, 1000000}) {
    SCOPED_TRACE(best);
    Ended g(best);
    ASSERT_TRUE(g.shown("menuEnd"));
    const CoinParty* party = g.engine.findObjectOfType<CoinParty>();
    EXPECT_EQ(party != nullptr, best == 0);
    if (party) {
      g.seconds(2.0f);
      EXPECT_GT(party->coinID, 10);  // throwing
    }
  }
}

TEST(EndPanel, ShareTakesThePanelWithTheTitleAndTheStoreLink) {
  Ended g(0);
  g.services.share->answer(true);  // granted beforehand
  g.click("btShare");
  g.seconds(0.6f);
  ASSERT_EQ(g.services.share->shares.size(), 1u);
  EXPECT_EQ(g.services.share->shares[0].subject, "Vroomtrail");
  EXPECT_EQ(g.services.share->shares[0].body, "Play game with me : " + g.content->settings.storeWebAddress +
                                                  "/store/apps/details?id=" + g.content->settings.packageId);
}

}  // namespace
}  // namespace vt::test
