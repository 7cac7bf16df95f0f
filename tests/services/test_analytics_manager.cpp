/*
 * Checks that each analytics call sends exactly one event with a fixed name, and that one manager
 * lives on across scene loads. The fixture puts a recorder in the engine's service hub, then
 * launches a scene whose object carries the manager, so whatever the manager logs lands in a list
 * the tests can read. The launch itself sends an event, which the first test clears before each
 * call and the second counts on.
 */
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/headless/recording_analytics.h"
#include "platform/services/services.h"
#include "services/analytics_manager.h"

namespace vt::test {
namespace {

using ::testing::ElementsAre;

class AnalyticsManagerTest : public ::testing::Test {
 protected:
  // Both members are built before this body runs, and the hub and the tests share the one
  // recorder. It has to be in place before launch(), whose first frame already logs.
  AnalyticsManagerTest() { ServiceHub::of(engine).analytics = events; }
  AnalyticsManager& launch() {
    engine.registerScene("Begin", [](Engine& e) { e.createObject("Analytics").addComponent<AnalyticsManager>(); });
    engine.loadSceneNow("Begin");
    engine.runFrame(1 / 60.0f);
    return *AnalyticsManager::instance(engine);
  }
  Engine engine;
  std::shared_ptr<RecordingAnalytics> events = std::make_shared<RecordingAnalytics>();
};

TEST_F(AnalyticsManagerTest, EveryOperationSendsItsOneEventName) {
  AnalyticsManager& a = launch();
  events->events.clear();
  struct Case {
    std::function<void()> send;
    const char* name;
  };
  // The lambdas only hold the calls; nothing is sent until the loop runs them. Numbers go into the
  // name unchecked, so -7 gives "Unlock Bg: -7", and the space that ends "login facebook " is part
  // of the name.
  const Case cases[] = {
      {[&] { a.StartSection(); }, "Start section"},
      {[&] { a.ClickRate(); }, "rate click"},
      {[&] { a.ClickMore(); }, "more click"},
      {[&] { a.UnlockMoto(3); }, "Unlock Moto: 3"},
      {[&] { a.UnlockBg(0); }, "Unlock Bg: 0"},
      {[&] { a.UnlockBg(-7); }, "Unlock Bg: -7"},
      {[&] { a.ClickDownloadMyGame("Road Hopper 3"); }, "Road Hopper 3"},
      {[&] { a.ClickShareFacebook(); }, "shareFacebook click"},
      {[&] { a.ClickShareFacebookSuccess(); }, "shareFacebook success"},
      {[&] { a.ClickLoginFacebook(); }, "login facebook "},
      {[&] { a.ClickBuyItems("coins_10"); }, "buy items click: coins_10"},
      {[&] { a.ShowAdsFull(); }, "show ads full"},
      {[&] { a.ShowAdsVideo(); }, "show ads video"},
      {[&] { a.ShowAdsRewardVideo(); }, "show ads reward video"},
      {[&] { a.PlayLevel(12); }, "Level12"},
      {[&] { a.PlayLevel(7); }, "Level7"},
  };
  for (const Case& c : cases) {
    events->events.clear();
    c.send();
    EXPECT_THAT(events->events, ElementsAre(c.name));
  }
}

TEST_F(AnalyticsManagerTest, ALaterCopyDestroysItsOwnObjectAndTheLaunchSendsStartSectionOnce) {
  AnalyticsManager& first = launch();
  EXPECT_THAT(events->events, ElementsAre("Start section"));

  engine.registerScene("ChooseMoto", [](Engine& e) { e.createObject("Analytics").addComponent<AnalyticsManager>(); });
  engine.loadSceneNow("ChooseMoto");
  std::vector<AnalyticsManager*> copies = engine.findObjectsOfType<AnalyticsManager>();
  ASSERT_EQ(copies.size(), 2u);
  // The search promises no order, so the newcomer is picked by not being the first. The Ref is
  // taken while it still exists and turns false once it is destroyed.
  const Ref<AnalyticsManager> second(copies[0] == &first ? copies[1] : copies[0]);
  // Right after the load both copies are still there; these frames give the second time to remove
  // itself.
  for (int i = 0; i < 3; ++i) engine.runFrame(1 / 60.0f);

  EXPECT_FALSE(second);
  EXPECT_EQ(AnalyticsManager::instance(engine), &first);
  EXPECT_THAT(events->events, ElementsAre("Start section"));
  // It survived the load.
  first.ClickRate();
  EXPECT_THAT(events->events, ElementsAre("Start section", "rate click"));
}

}  // namespace
}  // namespace vt::test
