// The vehicle and the road of the last ride outlive the process: the next
// launch's garage opens on that vehicle and its road page rides that road,
// as long as both are still the player's to ride.

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "core/demo_manager.h"
#include "platform/storage/preference_store.h"
#include "screens_fixture.h"

namespace vt::test {
namespace {

namespace fs = std::filesystem;

// One launch of the game on a data folder, at the main menu.
struct Launch {
  explicit Launch(const fs::path& folder) : engine(EngineConfig{folder}), content(shippedContent()) {
    services = installHeadlessServices(engine);
    services.device->language = "en";
    setUpGame(engine, content);
    engine.loadSceneNow("Begin");
    engine.runFrame(kFrame);
  }
  ~Launch() { engine.shutdown(); }
  void click(const std::string& name) {
    GameObject* o = engine.find(name);
    ASSERT_NE(o, nullptr) << name;
    o->getComponent<Button>()->click();
    // A scene asked for loads at the end of the frame and starts at the next.
    engine.runFrame(kFrame);
    engine.runFrame(kFrame);
  }
  GameManager& manager() { return *GameManager::instance(engine); }

  Engine engine;
  std::shared_ptr<const Content> content;
  HeadlessServices services;
};

class LastRide : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "vt-last-ride-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

// Rides vehicle 3 on road 2, both unlocked, from the garage's two pages.
void rideThreeOnTwo(Launch& game) {
  game.manager().UnlockCar(3, 0);
  game.manager().UnlockBg(2, 0);
  game.click("Play");
  for (int i = 0; i < 3; ++i) game.click("showNextCar");
  game.click("btPlay");
  for (int i = 0; i < 2; ++i) game.click("NextBg");
  game.click("btPlayBg");
}

TEST_F(LastRide, TheNextLaunchOpensTheGarageOnItAndRidesItsRoad) {
  {
    Launch first(folder_);
    rideThreeOnTwo(first);
    EXPECT_EQ(PreferenceStore::of(first.engine).getInt("LastVehicle"), 3);
    EXPECT_EQ(PreferenceStore::of(first.engine).getInt("LastBackground"), 2);
  }
  Launch next(folder_);
  EXPECT_EQ(next.manager().carIndexNow, 3);
  EXPECT_EQ(next.manager().bgIndexNow, 2);
  next.click("Play");
  const DemoManager* garage = next.engine.findObjectOfType<DemoManager>();
  ASSERT_NE(garage, nullptr);
  EXPECT_EQ(garage->shownVehicle(), 3);
  next.click("btPlay");
  // The road page still answers for road 0 until the first step, and its
  // ride button rides the kept road.
  EXPECT_EQ(garage->shownBackground(), 2);
  next.click("btPlayBg");
  EXPECT_EQ(next.engine.activeScene(), "GamePlayOto");
  EXPECT_EQ(next.manager().bgIndexNow, 2);
  EXPECT_EQ(next.manager().carIndexNow, 3);
}

TEST_F(LastRide, AChoiceNoLongerThePlayersToRideIsLeftForTheFirst) {
  struct Case {
    const char* what;
    std::function<void(Launch&, const fs::path&)> spoil;
    int32_t vehicle;
    int32_t background;
  };
  const Case cases[] = {
      {"kept as it was", [](Launch&, const fs::path&) {}, 3, 2},
      {"unlock files gone",
       [](Launch&, const fs::path& dir) {
         fs::remove(dir / "savedGames.gd");
         fs::remove(dir / "savedGamesBg.gd");
       },
       0, 0},
      {"values out of range",
       [](Launch& game, const fs::path&) {
         PreferenceStore::of(game.engine).setInt("LastVehicle", 25);
         PreferenceStore::of(game.engine).setInt("LastBackground", -1);
       },
       0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    {
      Launch first(folder_);
      rideThreeOnTwo(first);
      c.spoil(first, folder_);
    }
    Launch next(folder_);
    EXPECT_EQ(next.manager().carIndexNow, c.vehicle);
    EXPECT_EQ(next.manager().bgIndexNow, c.background);
  }
}

}  // namespace
}  // namespace vt::test
