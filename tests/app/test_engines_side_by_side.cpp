// Two games in one process share nothing: each engine keeps its own single
// instances, build settings and traffic line. So two rides run with their
// frames interleaved end exactly where each ends alone, and the engine
// destroyed first leaves the other riding as if it had always been alone.

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/constant.h"
#include "core/game_manager.h"
#include "platform/engine/dump.h"
#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/storage/preference_store.h"
#include "ride/motobicle_script.h"
#include "scenes/game_scenes.h"
#include "scenes/scene_list.h"
#include "services/analytics_manager.h"
#include "services/multi_language_text.h"
#include "services/show_ads_manager.h"
#include "services/sound_effects_helper.h"
#include "world/add_car_script.h"
#include "world/traffic_line.h"

namespace vt {
namespace {

std::shared_ptr<const Content> shippedContent() {
  static const std::shared_ptr<const Content> content = std::make_shared<const Content>(loadContent(VT_CONTENT_DIR));
  return content;
}

struct RideSetup {
  uint64_t seed;
  int vehicle;
  int background;
  std::string packageId;  // tells the two games' build settings apart
};

// One game riding with the finger held, as a player at full throttle.
struct Game {
  explicit Game(const RideSetup& setup) : engine(EngineConfig{{}, setup.seed}) {
    auto content = std::make_shared<Content>(*shippedContent());
    content->settings.packageId = setup.packageId;
    setUpGame(engine, content);
    PreferenceStore::of(engine).setInt("solanchoi", 3);  // past the first rides' tutorial, which holds the ride
    started = startRide(engine, content, setup.vehicle, setup.background);
    touches.fingerDown(0, {0.5f, 0.5f});
  }
  void frame() {
    touches.beginFrame(engine.input().touches);
    engine.runFrame(1.0f / 60.0f);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) frame();
  }

  Engine engine;
  TouchTracker touches;
  bool started = false;
};

// Where two dumps first part, for a failure message that fits on a screen.
std::string firstDifference(const nlohmann::json& expected, const nlohmann::json& actual) {
  const nlohmann::json patch = nlohmann::json::diff(expected, actual);
  return patch.empty() ? std::string() : patch[0].dump().substr(0, 400);
}

// Every single instance of the game, the settings and the traffic line are
// the engine's own, and each instance lives on one of its objects.
void expectOwnState(Engine& engine, Engine& other, const RideSetup& setup) {
  const auto own = [&](const Component* c, const Component* others, const char* name) {
    SCOPED_TRACE(name);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(&c->engine(), &engine);
    EXPECT_NE(c, others);
  };
  own(GameManager::instance(engine), GameManager::instance(other), "GameManager");
  own(AnalyticsManager::instance(engine), AnalyticsManager::instance(other), "AnalyticsManager");
  own(ShowAdsManager::instance(engine), ShowAdsManager::instance(other), "ShowAdsManager");
  own(MultiLanguageText::instance(engine), MultiLanguageText::instance(other), "MultiLanguageText");
  own(SoundEffectsHelper::Instance(engine), SoundEffectsHelper::Instance(other), "SoundEffectsHelper");
  EXPECT_EQ(Constant::linkRate(engine), "market://details?id=" + setup.packageId);

  // Every car of this engine's spawner, on the road or in its pool, and no
  // other, is in this engine's line.
  const TrafficLine* line = engine.registry().find<TrafficLine>();
  ASSERT_NE(line, nullptr);
  EXPECT_NE(line, other.registry().find<TrafficLine>());
  const AddCarScript* spawner = engine.find("AddCars")->getComponent<AddCarScript>();
  EXPECT_EQ(line->cars, static_cast<uint32_t>(spawner->numberCar) + spawner->poolCar.size());
}

TEST(EnginesSideBySide, InterleavedRidesEndAsAloneAndTheSurvivorRidesOn) {
  const RideSetup setupA{3, 0, 0, "org.example.first"};
  const RideSetup setupB{4, 5, 3, "org.example.second"};
  constexpr int kTogether = 480;  // 8 s: traffic has come and gone
  constexpr int kAfter = 480;

  nlohmann::json aloneA, aloneB, aloneBLater;
  {
    Game a(setupA);
    ASSERT_TRUE(a.started);
    a.frames(kTogether);
    aloneA = dumpEngine(a.engine);
  }
  {
    Game b(setupB);
    ASSERT_TRUE(b.started);
    b.frames(kTogether);
    aloneB = dumpEngine(b.engine);
    b.frames(kAfter);
    aloneBLater = dumpEngine(b.engine);
  }
  auto a = std::make_unique<Game>(setupA);
  Game b(setupB);
  ASSERT_TRUE(a->started && b.started);
  for (int i = 0; i < kTogether; ++i) {
    a->frame();
    b.frame();
  }
  {
    SCOPED_TRACE("first engine");
    expectOwnState(a->engine, b.engine, setupA);
  }
  {
    SCOPED_TRACE("second engine");
    expectOwnState(b.engine, a->engine, setupB);
  }
  const nlohmann::json togetherA = dumpEngine(a->engine);
  const nlohmann::json togetherB = dumpEngine(b.engine);
  EXPECT_TRUE(togetherA == aloneA) << firstDifference(aloneA, togetherA);
  EXPECT_TRUE(togetherB == aloneB) << firstDifference(aloneB, togetherB);

  a.reset();
  b.frames(kAfter);
  const MotobicleScript* rider = b.engine.find("Moto")->getComponent<MotobicleScript>();
  EXPECT_GT(rider->meter, 0);
  const nlohmann::json laterB = dumpEngine(b.engine);
  EXPECT_TRUE(laterB == aloneBLater) << firstDifference(aloneBLater, laterB);
}

}  // namespace
}  // namespace vt
